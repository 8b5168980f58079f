#include "common/keyrepeat.h"

#include <QGuiApplication>

#include <cstdlib>
// The C header names a field "explicit", a word C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {
bool xkbInUse(xcb_connection_t *connection) {
    // Qt has enabled XKB on its connection already; asking again only confirms it.
    const auto cookie =
        xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
    auto *reply = xcb_xkb_use_extension_reply(connection, cookie, nullptr);
    const bool supported = reply && reply->supported;
    std::free(reply);
    return supported;
}
} // namespace

bool AskDetectableAutoRepeat() {
    if (QGuiApplication::platformName() != "xcb")
        return false;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !xkbInUse(connection))
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    auto *reply = xcb_xkb_per_client_flags_reply(connection, cookie, nullptr);
    const bool granted = reply && (reply->value & flag);
    std::free(reply);
    return granted;
}
