#include "registry.h"

#include "current/current_codes_design.h"
#include "legacy/legacy_design.h"

namespace tavrel {

const Design* DesignRegistry::Named(std::string_view id) const {
    for (const Design* design : m_designs)
        if (design->id == id) return design;
    return nullptr;
}

const Design* DesignRegistry::OfOption(std::string_view option) const {
    for (const Design* design : m_designs)
        if (!design->option.empty() && design->option == option) return design;
    return nullptr;
}

std::vector<const Design*> DesignRegistry::Optional() const {
    std::vector<const Design*> designs;
    for (const Design* design : m_designs)
        if (!design->option.empty()) designs.push_back(design);
    return designs;
}

const DesignRegistry& RegisteredDesigns() {
    static const DesignRegistry registry = {
        &LegacyDesign(),
        &CurrentCodesDesign(),
    };
    return registry;
}

}  // namespace tavrel
