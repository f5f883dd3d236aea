// The library's ten 32 x 32 tool bar pictures, picked by what they show.
#pragma once

#include <QIcon>
#include <QList>

class TImageList32
{
public:
    static constexpr int Count = 10;
    static constexpr int Size = 32;

    // In the order of the image list's indices.
    enum TPicture { Document, Save, Hide, Edit, Close, Search, Start, Undo, Grid, Check };

    TImageList32();

    QIcon icon(TPicture picture) const;

private:
    QList<QIcon> FIcons;
};
