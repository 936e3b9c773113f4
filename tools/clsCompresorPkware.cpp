/*
 * Both methods hand the file work to the platform and reduce its outcome to a Boolean, with any
 * error trapped here.
 */
#include "tools/clsCompresorPkware.h"

#include "platform/ErrorTrap.h"
#include "platform/PkwareDcl.h"

namespace tools {

namespace {
// The format allows 1024, 2048 or 4096; the stream's header records size and mode, so expanding
// needs neither.
constexpr unsigned kDictionarySize = 4096;
constexpr platform::DclMode kCompressionType = platform::DclMode::Ascii;
}  // namespace

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny) {
    // Stays false when the call raises before assigning it.
    bool ok = false;
    platform::trapShow(
        "", [&] { ok = platform::dclExplodeFile(sSource, sDestiny) == platform::DclResult::Ok; }, platform::Icon::None);
    return ok;
}

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny) {
    bool ok = false;
    platform::trapShow(
        "",
        [&] {
            ok = platform::dclImplodeFile(sSource, sDestiny, kCompressionType, kDictionarySize) ==
                 platform::DclResult::Ok;
        },
        platform::Icon::None);
    return ok;
}

}  // namespace tools
