#pragma once
// The header fields of one HTTP request or response, in their order; names compared without
// regard to letter case, as HTTP defines them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CHttpHeaders {
public:
    void Add(std::string name, std::string value) { m_fields.emplace_back(std::move(name), std::move(value)); }
    // The first field of that name.
    std::optional<std::string> Find(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }
    void Clear() { m_fields.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};
