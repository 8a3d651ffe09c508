// A resource kind, identified by a string id compared without regard to case.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace game::meta {

class ResourceTemplate {
public:
    ResourceTemplate() = default;
    explicit ResourceTemplate(std::string id) : _id(std::move(id)) {}
    const std::string& ID() const { return _id; }
    bool Equals(const ResourceTemplate& other) const {
        return std::equal(_id.begin(), _id.end(), other._id.begin(), other._id.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    }
    bool operator==(const ResourceTemplate& other) const { return Equals(other); }
    // Agrees with Equals: "Gold" and "gold" hash alike, so they meet in one map slot.
    std::size_t Hash() const {
        std::string lower(_id);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return std::hash<std::string>()(lower);
    }
    template <class V>
    void Fields(V& v) {
        v("_id", _id);
    }

private:
    std::string _id;
};

}  // namespace game::meta

template <>
struct std::hash<game::meta::ResourceTemplate> {
    size_t operator()(const game::meta::ResourceTemplate& t) const noexcept { return t.Hash(); }
};
