/*
 * Under Emscripten, passes file changes and the refusal question to the page's script; elsewhere
 * it does nothing and reports no refusal.
 */
#include "platform/system/StorageSync.h"

#ifdef __EMSCRIPTEN__

// The page's script keeps the storage (platform/web/ombrelune-library.js).
extern "C" {
void ombrelune_storage_changed();
int ombrelune_storage_refused();
}

void StorageSync::FileChanged()
{
    ombrelune_storage_changed();
}

bool StorageSync::refused()
{
    return ombrelune_storage_refused() != 0;
}

#else

void StorageSync::FileChanged() {}

bool StorageSync::refused()
{
    return false;
}

#endif
