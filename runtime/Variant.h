#pragma once
// The run-time's variant and its conversions (CStr, CLng, CInt, CCur, CDbl, CBool, CDate, Val,
// IsNumeric, IsDate).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "runtime/Currency.h"
#include "runtime/Date.h"

namespace vb {

// Base of every class instance a variant or a collection can hold by shared reference.
class Object {
public:
    virtual ~Object() = default;
};
using ObjectRef = std::shared_ptr<Object>;

struct EmptyT {
    bool operator==(const EmptyT&) const = default;
};
struct NullT {
    bool operator==(const NullT&) const = default;
};
inline constexpr EmptyT Empty{};
inline constexpr NullT Null{};

enum class VarType { Empty, Null, Boolean, Long, Double, Currency, Date, String, Object };

class Variant {
public:
    Variant() = default;
    Variant(EmptyT) {}
    Variant(NullT) : m_v(NullT{}) {}
    Variant(bool b) : m_v(b) {}
    Variant(int32_t n) : m_v(n) {}
    Variant(double d) : m_v(d) {}
    Variant(Currency c) : m_v(c) {}
    Variant(Date d) : m_v(d) {}
    Variant(std::string s) : m_v(std::move(s)) {}
    Variant(const char* s) : m_v(std::string(s)) {}
    Variant(ObjectRef o) : m_v(std::move(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> o) : m_v(ObjectRef(std::move(o))) {}

    VarType type() const { return static_cast<VarType>(m_v.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isObject() const { return type() == VarType::Object; }
    bool isString() const { return type() == VarType::String; }
    bool isNumber() const;  // Boolean, Long, Double or Currency

    // Exact access; a value of another type is a type-mismatch error.
    bool asBool() const;
    int32_t asLong() const;
    double asDouble() const;
    Currency asCurrency() const;
    Date asDate() const;
    const std::string& asString() const;
    ObjectRef asObject() const;
    // The object held, without taking a reference; nullptr when the variant holds none.
    const Object* objectPtr() const {
        const ObjectRef* p = std::get_if<ObjectRef>(&m_v);
        return p ? p->get() : nullptr;
    }
    // The text held, read or rewritten in place (its room kept); nullptr when the variant holds none.
    std::string* stringPtr() { return std::get_if<std::string>(&m_v); }
    const std::string* stringPtr() const { return std::get_if<std::string>(&m_v); }
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(asObject());
    }

    bool operator==(const Variant& o) const { return m_v == o.m_v; }

private:
    std::variant<EmptyT, NullT, bool, int32_t, double, Currency, Date, std::string, ObjectRef> m_v;
};

// Conversions with the run-time's rules. Texts are read with the regional decimal mark and
// thousands marks; numbers are written with the regional decimal mark.
std::string CStr(const Variant& v);
int32_t CLng(const Variant& v);  // half to even; overflow beyond 32 bits
int16_t CInt(const Variant& v);  // half to even; overflow beyond 16 bits
Currency CCur(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
Date CDate(const Variant& v);
// Leading number of a text with "." as the mark; blanks, tabs and line feeds are skipped.
double Val(const std::string& s);
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
bool IsNull(const Variant& v);
bool IsEmpty(const Variant& v);

// Text of a double as the run-time writes it: up to 15 significant digits, regional mark.
std::string doubleToText(double d);
// Reads a number text by the regional settings; false when it is not a number.
bool parseRegionalNumber(const std::string& text, double& out);

}  // namespace vb
