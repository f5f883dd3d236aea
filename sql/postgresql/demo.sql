-- The column descriptions of the demo on PostgreSQL, where the grid column
-- designer finds captions for added fields: comments on the columns of the
-- host's business tables. Load after sql/postgresql/schema.sql and the design
-- rows of sql/sqlite/demo.sql (all but its SD_ColumnDescription rows):
--   grep -v '^INSERT INTO SD_ColumnDescription' sql/sqlite/demo.sql | psql -d DB
--   psql -d DB -f sql/postgresql/demo.sql
CREATE TABLE IF NOT EXISTS SO_OrderDetail (id SERIAL PRIMARY KEY, Brand VARCHAR(50), Color VARCHAR(50));
CREATE TABLE IF NOT EXISTS Item (id SERIAL PRIMARY KEY, Color VARCHAR(50));
CREATE TABLE IF NOT EXISTS SO_OrderDetail_del (id SERIAL PRIMARY KEY, Weight NUMERIC(12, 3));
CREATE TABLE IF NOT EXISTS Customer (id SERIAL PRIMARY KEY, Mobile VARCHAR(30));
COMMENT ON COLUMN SO_OrderDetail.Brand IS '品牌';
COMMENT ON COLUMN SO_OrderDetail.Color IS '颜色';
COMMENT ON COLUMN Item.Color IS '商品颜色';
COMMENT ON COLUMN SO_OrderDetail_del.Weight IS '旧重量';
COMMENT ON COLUMN Customer.Mobile IS '手机号码';
