#pragma once
// Test names for tables of cases: "layer out of range" -> "LayerOutOfRange".

#include <cctype>
#include <string>

namespace gloam::test {

inline std::string caseName(const char* what) {
    std::string out;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

struct CaseName {
    template <class Info> std::string operator()(const Info& info) const { return caseName(info.param.what); }
};

} // namespace gloam::test
