// Makes file permissions count for this thread while it lives, also when the
// tests run as root, whose capabilities would otherwise write any file: a
// read-only store must be read-only to the code under test.
#pragma once

#include <QtGlobal>

class TOwnerPermissions
{
    Q_DISABLE_COPY_MOVE(TOwnerPermissions)

public:
    TOwnerPermissions();
    ~TOwnerPermissions();

    // False when the capabilities could not be dropped.
    bool active() const { return FActive; }

private:
    quint32 FSavedEffective[2] = {0, 0};
    bool FActive = false;
};
