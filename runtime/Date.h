#pragma once
// The run-time's date: days since 1899-12-30, the fraction being the time of day.
#include <compare>
#include <optional>
#include <string>

namespace vb {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSerial(double serial) {
        Date d;
        d.m_serial = serial;
        return d;
    }
    // Calendar date and time; a day, month, hour, minute or second outside its range is an error.
    static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Like the run-time's DateSerial: months and days outside their range roll over.
    static Date serial(int year, int month, int day);

    // The run-time's dates run from 100-01-01 to the last second of 9999-12-31.
    static constexpr bool inRange(double serial) { return serial > -657435.0 && serial < 2958466.0; }

    constexpr double toSerial() const { return m_serial; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int weekday() const;  // 1 = Sunday .. 7 = Saturday
    Date dateOnly() const;

    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;

private:
    void split(int& y, int& m, int& d) const;
    int secondsOfDay() const;
    double m_serial = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidCalendarDate(int year, int month, int day);

// Reads a date text the way the run-time reads one: day, month and year in the regional order
// (day first), separated by "/", "-", "." or blanks, optionally followed by a time; also ISO
// "yyyy-mm-dd". Two-digit years 0-29 are 2000-2029, 30-99 are 1930-1999.
std::optional<Date> parseDate(const std::string& text);

}  // namespace vb
