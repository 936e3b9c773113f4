#pragma once
// The regional settings the run-time formats and reads numbers and dates with. One provider,
// injectable: the default is the Spanish convention; the environment can override it.
#include <string>

namespace vb {

struct RegionalSettings {
    std::string decimal = ",";
    std::string thousands = ".";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDate = "dd/mm/yyyy";
    std::string trueWord = "Verdadero";
    std::string falseWord = "Falso";

    // Spanish defaults, overridden by ZEPRA_DECIMAL_SEPARATOR, ZEPRA_THOUSANDS_SEPARATOR,
    // ZEPRA_DATE_SEPARATOR when set.
    static RegionalSettings fromEnvironment();
};

const RegionalSettings& regional();
void setRegional(const RegionalSettings& settings);

// Sets the settings for a scope and puts the previous ones back (tests).
class ScopedRegional {
public:
    explicit ScopedRegional(const RegionalSettings& settings);
    ~ScopedRegional();
    ScopedRegional(const ScopedRegional&) = delete;
    ScopedRegional& operator=(const ScopedRegional&) = delete;

private:
    RegionalSettings m_previous;
};

}  // namespace vb
