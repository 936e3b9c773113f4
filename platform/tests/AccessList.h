#pragma once
// Gives a user an entry of a file's or folder's access control list, as setfacl would, through
// the system's call. Header-only, for the tests of every component that checks who may write.
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/types.h>
#include <sys/xattr.h>

#include <string>

namespace platform::testing {

// The owner rwx, the named user `perm` (limited by `mask`), the group and others r-x. False when
// the file system keeps no access lists.
inline bool giveAccessListEntry(const std::string& path, uid_t user, unsigned short perm, unsigned short mask) {
    struct {
        posix_acl_xattr_header h;
        posix_acl_xattr_entry e[5];
    } acl{};
    acl.h.a_version = POSIX_ACL_XATTR_VERSION;
    const unsigned short tags[5] = {ACL_USER_OBJ, ACL_USER, ACL_GROUP_OBJ, ACL_MASK, ACL_OTHER};
    const unsigned short perms[5] = {07, perm, 05, mask, 05};
    for (int i = 0; i < 5; ++i) acl.e[i] = {tags[i], perms[i], tags[i] == ACL_USER ? user : ACL_UNDEFINED_ID};
    return ::setxattr(path.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) == 0;
}

}  // namespace platform::testing
