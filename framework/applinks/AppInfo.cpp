/*
 * Returns the platform's application identifier unchanged, asking again on each call.
 */
#include "framework/applinks/AppInfo.h"

#include "platform/core/Application.h"

std::string AppInfo::Identifier() {
    return platform::Application::identifier();
}
