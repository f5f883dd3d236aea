// Who writes in the history where no session names a user: the host side
// and the store tool without --user write as the operating system's user.
#pragma once

#include <QString>

QString OsUserName();
