#pragma once
// A data asset read by path from engine data (a table, a settings record):
// an object with serialized fields that lives outside any scene. The resource
// cache owns it.

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform {

class Asset : public Object {
public:
    virtual void Fields(FieldVisitor&) {}
    // Called once after the fields were read.
    virtual void OnLoaded() {}
    // The resource path it was loaded from ("Database/Enemy Table"), or "".
    const std::string& path() const { return m_path; }
    const std::string& name() const override { return m_name; }
    void set_name(std::string name) override { m_name = std::move(name); }

private:
    friend class Resources;
    std::string m_path;
    std::string m_name;
};

}  // namespace platform
