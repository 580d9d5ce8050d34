#pragma once

#include "kernel/store.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ovra::kernel_impl {

// Chooses, creates once and hands out the folder the program saves into.
class CStore : public IStore, public core::managed_singleton<CStore, IStoreManager> {
public:
    explicit CStore(const StoreDesc& desc);
    ~CStore() override = default;

    core::singleton_ref<IStore> GetStore() override { return interface_ref<IStore>(this); }

    const char* GetSaveFolder() override { return GetSaveFolder(_mode); }
    const char* GetSaveFolder(int mode) override;
    bool HoldsFolder() override { return !_holds_folder || _holds_folder(); }

private:
    // Modes 2 and 3 become 0 or 1; no usable folder is a crash.
    int ResolveMode(int mode) const;
    // Creates the folder on the first call only; assertion is the text of its failure.
    void CreateSaveFolder(const char* base, const std::string& sub_folder, const char* assertion);

    int32_t _mode = 0;
    std::string _store_folder_in_exec;
    std::string _store_folder_in_work;
    std::string _save_folder;
    std::function<bool()> _holds_folder;
};

} // namespace ovra::kernel_impl
