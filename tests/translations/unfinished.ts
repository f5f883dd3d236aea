<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Sample</name>
    <message>
        <source>已翻译</source>
        <translation>Translated</translation>
    </message>
    <message>
        <source>有注释</source>
        <comment>a disambiguation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有说明</source>
        <extracomment>a note for the translator</extracomment>
        <translatorcomment>still to do</translatorcomment>
        <translation type="unfinished">Draft</translation>
    </message>
    <message>
        <source>空译文</source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>%n 行</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>已翻译；有分号</source>
        <comment>finished, with a comment</comment>
        <translation>Translated; with a semicolon</translation>
    </message>
</context>
</TS>
