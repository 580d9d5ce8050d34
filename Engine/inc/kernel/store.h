#pragma once

#include "core/singleton.h"

namespace ovra {

struct StoreDesc;

// Where the program writes its files. The folder is created on first use and always ends with
// a separator; callers append a file name.
class IStore {
public:
    // The folder for the configured mode.
    virtual const char* GetSaveFolder() = 0;
    // 0 program folder, 1 application-data folder, 2 the first usable of the two, 3 the program
    // folder when it is on a removable drive and usable, else the application-data folder.
    // Once made, the folder never changes; the text stays valid while the store lives.
    virtual const char* GetSaveFolder(int mode) = 0;
    // Before each save: false when another copy of the program has taken the folder over
    // (StoreDesc::_holds_folder), and nothing may be written there.
    virtual bool HoldsFolder() = 0;
    virtual ~IStore() = default;
};

namespace kernel_impl {

class IStoreManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IStore> GetStore() = 0;
};

core::singleton_ref<IStoreManager> CreateStore(const StoreDesc& desc);

} // namespace kernel_impl
} // namespace ovra
