// The designs the program knows, in the order every view lists them: the
// legacy table first (the run itself), then the design to today's codes.
// A design joins by one line in registry.cpp.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "design.h"

namespace tavrel {

class DesignRegistry {
public:
    DesignRegistry(std::initializer_list<const Design*> designs) : m_designs(designs) {}
    explicit DesignRegistry(std::vector<const Design*> designs) : m_designs(std::move(designs)) {}

    const std::vector<const Design*>& All() const { return m_designs; }
    // The design with this id, or nullptr.
    const Design* Named(std::string_view id) const;
    // The design whose option asks for it ("--current-design"), or nullptr.
    const Design* OfOption(std::string_view option) const;
    // The designs a run is asked for by option: all but the legacy table.
    std::vector<const Design*> Optional() const;

private:
    std::vector<const Design*> m_designs;
};

// The program's designs.
const DesignRegistry& RegisteredDesigns();

}  // namespace tavrel
