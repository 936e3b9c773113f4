/*
 * Settles Null and Empty first, then compares as text when either side is a string, otherwise as
 * doubles, so integer 2 equals 2.0.
 */
#include "platform/FieldValue.h"

#include "platform/JetSql.h"
#include "runtime/Strings.h"

namespace platform {

bool sameFieldValue(const vb::Variant& v, const vb::Variant& value) {
    if (v.isNull() || value.isNull() || v.isEmpty() || value.isEmpty()) return v.isNull() == value.isNull();
    if (v.isString() || value.isString()) return JetSql::compareNoCase(vb::CStr(v), vb::CStr(value)) == 0;
    return vb::CDbl(v) == vb::CDbl(value);
}

}  // namespace platform
