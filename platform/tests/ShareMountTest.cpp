// The mount that holds a shared folder, found among lines of /proc/self/mountinfo, and whether it
// carries the locks to the file server: the refusal names the folder, the mount point, its type
// and the option, and says how to mount the share, in the program's language.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FailureCause.h"
#include "platform/ShareMount.h"

namespace {

// Lines as the kernel writes them: the root of a bind mount in the fourth field, blanks of a
// mount point as "\040", optional fields before the "-".
const std::vector<std::string> kMonturas = {
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro",
    "30 22 0:40 / /srv/nfs rw,relatime shared:5 - nfs4 server:/zepra "
    "rw,vers=4.2,hard,proto=tcp,local_lock=none,addr=10.0.0.2",
    "31 22 0:41 / /srv/nfs-nolock rw,relatime - nfs server:/zepra rw,vers=3,nolock,addr=10.0.0.2",
    "32 22 0:42 / /srv/nfs-local rw,relatime - nfs4 server:/zepra rw,vers=4.1,local_lock=posix,addr=10.0.0.2",
    "33 22 0:43 / /srv/smb rw,relatime - cifs //server/zepra rw,vers=3.1.1,cache=none,uid=0",
    "34 22 0:44 / /srv/smb-nobrl rw,relatime - cifs //server/zepra rw,vers=3.1.1,nobrl,uid=0",
    "35 22 0:45 / /mnt/sshfs rw,nosuid,nodev - fuse.sshfs root@127.0.0.1:/srv rw,user_id=0,group_id=0",
    // A bind mount of a folder inside a bindfs mount: still a FUSE file system.
    "36 22 0:46 /sub /mnt/bind-of-fuse rw - fuse.bindfs /srv/data rw,user_id=0,group_id=0",
    "37 22 8:1 /srv/data /mnt/my\\040share rw,relatime shared:1 - ext4 /dev/sda1 rw",
    // Nested: an sshfs mount inside an NFS mount; and one mounted over another at one point.
    "38 30 0:47 / /srv/nfs/inner rw - fuse.sshfs root@127.0.0.1:/x rw",
    "39 22 0:48 / /mnt/stacked rw - fuse.sshfs root@127.0.0.1:/y rw",
    "40 39 8:1 /srv/data /mnt/stacked rw - ext4 /dev/sda1 rw",
    "41 22 0:49 / /mnt/9p rw - 9p share rw,trans=virtio",
    "42 22 0:50 / /mnt/stick rw - fuseblk /dev/sdb1 rw,user_id=0",
};

TEST(ShareMount, TheMountHoldingTheFolderDecides) {
    struct Caso {
        const char* carpeta;
        const char* montura;  // the mount point found
        const char* tipo;
        const char* opcion;  // named in the refusal; "" for a refusal without one
        bool acepta;
    } casos[] = {
        {"/home/oficina/zepra", "/", "ext4", "", true},
        {"/srv/nfs/zepra", "/srv/nfs", "nfs4", "", true},
        {"/srv/nfs", "/srv/nfs", "nfs4", "", true},
        {"/srv/nfs-nolock/zepra", "/srv/nfs-nolock", "nfs", "nolock", false},
        {"/srv/nfs-local/zepra", "/srv/nfs-local", "nfs4", "local_lock=posix", false},
        {"/srv/smb/zepra", "/srv/smb", "cifs", "", true},
        {"/srv/smb-nobrl/zepra", "/srv/smb-nobrl", "cifs", "nobrl", false},
        {"/mnt/sshfs/zepra", "/mnt/sshfs", "fuse.sshfs", "", false},
        {"/mnt/bind-of-fuse/zepra", "/mnt/bind-of-fuse", "fuse.bindfs", "", false},
        {"/mnt/my share/zepra", "/mnt/my share", "ext4", "", true},
        {"/srv/nfs/inner/zepra", "/srv/nfs/inner", "fuse.sshfs", "", false},
        // A name that only begins like a mount point is not in it.
        {"/srv/nfs-other/zepra", "/", "ext4", "", true},
        {"/mnt/stacked/zepra", "/mnt/stacked", "ext4", "", true},
        {"/mnt/9p/zepra", "/mnt/9p", "9p", "", false},
        {"/mnt/stick/zepra", "/mnt/stick", "fuseblk", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta);
        const std::optional<platform::MountEntry> m = platform::mountHolding(c.carpeta, kMonturas);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->mountPoint, c.montura);
        EXPECT_EQ(m->type, c.tipo);
        const std::string texto = platform::mountLockFault(c.carpeta, *m);
        if (c.acepta) {
            EXPECT_EQ(texto, "");
            continue;
        }
        for (const std::string& dicho :
             {std::string("'") + c.carpeta + "'", std::string("'") + c.montura + "'", std::string("'") + c.tipo + "'",
              std::string("mount -t nfs4"), std::string("nobrl")})
            EXPECT_NE(texto.find(dicho), std::string::npos) << dicho << "\n" << texto;
        if (*c.opcion) { EXPECT_NE(texto.find(std::string("opción '") + c.opcion + "'"), std::string::npos) << texto; }
    }
}

TEST(ShareMount, TheRefusalIsInTheProgramsLanguage) {
    const platform::MountEntry sshfs{"/mnt/sshfs", "fuse.sshfs", "rw"};
    const platform::MountEntry nolock{"/srv/nfs", "nfs", "rw,nolock"};
    platform::setCauseLanguage("E");
    const std::string vasco = platform::mountLockFault("/mnt/sshfs/z", sshfs),
                      opcion = platform::mountLockFault("/srv/nfs/z", nolock);
    platform::setCauseLanguage("C");
    EXPECT_NE(vasco.find("muntaian dago"), std::string::npos) << vasco;
    EXPECT_NE(vasco.find("'fuse.sshfs'"), std::string::npos) << vasco;
    EXPECT_NE(opcion.find("'nolock' aukerarekin"), std::string::npos) << opcion;
    EXPECT_NE(platform::mountLockFault("/mnt/sshfs/z", sshfs).find("está en el montaje"), std::string::npos);
}

TEST(ShareMount, MalformedLinesAreSkipped) {
    EXPECT_FALSE(platform::parseMountInfoLine("").has_value());
    EXPECT_FALSE(platform::parseMountInfoLine("22 1 8:1 / / rw").has_value());
    EXPECT_FALSE(platform::parseMountInfoLine("22 1 8:1 / / rw - ext4").has_value());
    // Without a mount for the folder, nothing is found.
    EXPECT_FALSE(platform::mountHolding("/srv/x", {"garbage", "30 22 0:40 / /other rw - ext4 /dev/a rw"}));
    // This machine's own table holds its root folder.
    EXPECT_EQ(platform::shareMountFault("/"), "");
}

}  // namespace
