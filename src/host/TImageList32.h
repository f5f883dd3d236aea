// The library's ten 32 x 32 tool bar pictures, picked by index.
#pragma once

#include <QIcon>
#include <QList>

class TImageList32
{
public:
    static constexpr int Count = 10;
    static constexpr int Size = 32;

    TImageList32();

    int count() const { return static_cast<int>(FIcons.size()); }
    // An empty icon for an index outside 0..Count-1.
    QIcon icon(int index) const;

private:
    QList<QIcon> FIcons;
};
