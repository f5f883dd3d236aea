/*
 * Clears three capabilities from the calling thread's effective set and puts the saved set back on
 * destruction, which works because the permitted set is left alone. The object has to be destroyed
 * on the thread that made it.
 */
#include "TOwnerPermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    // Version 3 of the interface passes the sets as two 32-bit halves, hence the array of two.
    // Process id 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

TOwnerPermissions::TOwnerPermissions()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    FSavedEffective[0] = data[0].effective;
    FSavedEffective[1] = data[1].effective;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    FActive = capabilities(data, true);
}

TOwnerPermissions::~TOwnerPermissions()
{
    if (!FActive)
        return;
    // Read afresh so that only the effective sets are overwritten and the others go back as they
    // are now.
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    data[0].effective = FSavedEffective[0];
    data[1].effective = FSavedEffective[1];
    capabilities(data, true);
}
