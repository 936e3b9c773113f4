/*
 * Converts between calendar dates, day serials and date text. Building a date turns year, month
 * and day into a day count from 1970, shifts it to the serial's own day zero and adds the time as
 * a fraction; reading one reverses those steps. Serials below zero keep the whole part as the day
 * and the size of the fraction as the time, so the code truncates rather than floors. Text parsing
 * validates everything first and returns nothing for bad input instead of raising.
 */
#include "runtime/Date.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace vb {

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date.
long daysFromCivil(long y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end and month lengths follow one
    // formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the
    // result is 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
    // Exact inverse of daysFromCivil, working through the same eras of 146097 days. The correction
    // in era makes the division floor for negative z, which keeps doe in 0..146096.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long kEpochOffset = 25569;  // serial of 1970-01-01
}  // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has no days; the test also guards the table index.
    if (m < 1 || m > 12) return 0;
    return (m == 2 && isLeapYear(y)) ? 29 : days[m - 1];
}

bool isValidCalendarDate(int y, int m, int d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!isValidCalendarDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        raise(errInvalidCall);
    double days = static_cast<double>(daysFromCivil(year, month, day) + kEpochOffset);
    double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch day the fraction still counts forward in time, as the run-time keeps it.
    return fromSerial(days < 0 ? days - time : days + time);
}

Date Date::serial(int year, int month, int day) {
    // Month 14 becomes February of the next year. Month 0 gives a remainder of -1, which the
    // correction below turns into December of the year before.
    int y = year + (month - 1) / 12;
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // Counting on from the first of the month lets the day roll over: day 0 is the last day of the
    // previous month.
    long days = daysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1);
    int yy, mm, dd;
    civilFromDays(days, yy, mm, dd);
    // The range is tested after the rollover, since only the final date matters.
    if (yy < 100 || yy > 9999) raise(errInvalidCall);
    return fromSerial(static_cast<double>(days + kEpochOffset));
}

void Date::split(int& y, int& m, int& d) const {
    if (!inRange(m_serial)) raise(errOverflow);
    long days = static_cast<long>(std::trunc(m_serial));
    // Rounding of the time may carry into the next day.
    if (secondsOfDay() == 86400) days += m_serial < 0 ? -1 : 1;
    civilFromDays(days - kEpochOffset, y, m, d);
}

int Date::secondsOfDay() const {
    double frac = std::fabs(m_serial - std::trunc(m_serial));
    // Can return 86400 when the fraction lies within half a second of midnight. hour() wraps that
    // to 0.
    return static_cast<int>(std::llround(frac * 86400.0));
}

int Date::year() const {
    int y, m, d;
    split(y, m, d);
    return y;
}
int Date::month() const {
    int y, m, d;
    split(y, m, d);
    return m;
}
int Date::day() const {
    int y, m, d;
    split(y, m, d);
    return d;
}
int Date::hour() const { return (secondsOfDay() % 86400) / 3600; }
int Date::minute() const { return (secondsOfDay() % 3600) / 60; }
int Date::second() const { return secondsOfDay() % 60; }
int Date::weekday() const {
    long days = static_cast<long>(std::trunc(m_serial));
    long w = (days + 6) % 7;  // serial 0 (1899-12-30) was a Saturday
    // The remainder is negative for early serials: -10 gives -4, then 3, and so 4, a Wednesday.
    if (w < 0) w += 7;
    return static_cast<int>(w + 1);
}
Date Date::dateOnly() const { return fromSerial(std::trunc(m_serial)); }

std::optional<Date> parseDate(const std::string& text) {
    std::string s = Trim(text);
    if (s.empty()) return std::nullopt;
    std::vector<int> nums;
    std::vector<int> widths;
    std::vector<char> seps;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] >= '0' && s[i] <= '9') {
            int v = 0, w = 0;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                // Stops accumulating after nine digits so v cannot overflow, while w keeps the
                // true width.
                if (w < 9) v = v * 10 + (s[i] - '0');
                ++w;
                ++i;
            }
            nums.push_back(v);
            widths.push_back(w);
        } else if (s[i] == '/' || s[i] == '-' || s[i] == '.' || s[i] == ' ' || s[i] == ':') {
            seps.push_back(s[i]);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Three numbers are a date alone, five add hours and minutes, six add seconds.
    if (nums.size() != 3 && nums.size() != 5 && nums.size() != 6) return std::nullopt;
    int d, m, y;
    int yearWidth;
    if (widths[0] == 4) {
        y = nums[0];
        m = nums[1];
        d = nums[2];
        yearWidth = 4;
    } else {
        d = nums[0];
        m = nums[1];
        y = nums[2];
        yearWidth = widths[2];
    }
    // The written width decides, not the value: "29" becomes 2029 and "30" becomes 1930, but
    // "0029" stays 29 and fails the validity check.
    if (yearWidth <= 2)
        y += (y < 30) ? 2000 : 1900;
    else if (yearWidth != 4)
        return std::nullopt;
    int hh = 0, mi = 0, ss = 0;
    if (nums.size() >= 5) {
        hh = nums[3];
        mi = nums[4];
        if (nums.size() == 6) ss = nums[5];
    }
    // Parsed numbers cannot be negative, so upper limits are enough for the time. Passing this
    // test means fromParts will not raise.
    if (!isValidCalendarDate(y, m, d) || hh > 23 || mi > 59 || ss > 59) return std::nullopt;
    return Date::fromParts(y, m, d, hh, mi, ss);
}

}  // namespace vb
