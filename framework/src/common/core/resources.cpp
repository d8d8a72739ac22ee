/*
 * Looks up resources by id in the set the program registers with AfxSetResources, or in an empty
 * set until one is registered. Each finder does a linear first-match scan and returns null or an
 * empty span when the id is absent. Strings are the only resources that fall back to the layer's
 * own table.
 */
#include "layer/resources.h"

#include <algorithm>

#include "core/framework_strings.h"

namespace {

// Only the address is kept, so the caller's set must outlive every lookup.
const AfxResourceSet* g_resources = nullptr;

template <typename Resource>
const Resource* FindById(std::span<const Resource> table, UINT id) {
    auto it =
        std::find_if(table.begin(), table.end(), [id](const Resource& r) { return r.id == id; });
    return it != table.end() ? &*it : nullptr;
}

const AfxResourceSet& EmptySet() {
    // A static empty set lets lookups run before registration without any null checks.
    static const AfxResourceSet empty{};
    return empty;
}

}  // namespace

void AfxSetResources(const AfxResourceSet& resources) {
    g_resources = &resources;
}

const AfxResourceSet& AfxGetResources() {
    return g_resources != nullptr ? *g_resources : EmptySet();
}

const char* AfxFindString(UINT id) {
    // The program's table is searched first, so a program string with a layer id replaces the
    // layer's text.
    if (const StringResource* s = FindById(AfxGetResources().strings, id)) {
        return s->text;
    }
    if (const StringResource* s = FindById(FrameworkStrings(), id)) {
        return s->text;
    }
    return nullptr;
}

const DialogTemplate* AfxFindDialog(UINT id) {
    const DialogResource* d = FindById(AfxGetResources().dialogs, id);
    return d != nullptr ? d->dialog : nullptr;
}

std::span<const BYTE> AfxFindDialogInit(UINT id) {
    const BinaryResource* r = FindById(AfxGetResources().dialogInits, id);
    return r != nullptr ? r->bytes : std::span<const BYTE>{};
}

std::span<const MenuItemTemplate> AfxFindMenu(UINT id) {
    const MenuResource* r = FindById(AfxGetResources().menus, id);
    return r != nullptr ? r->items : std::span<const MenuItemTemplate>{};
}

std::span<const ACCEL> AfxFindAccelerators(UINT id) {
    const AcceleratorResource* r = FindById(AfxGetResources().accelerators, id);
    return r != nullptr ? r->entries : std::span<const ACCEL>{};
}

std::span<const BYTE> AfxFindToolbar(UINT id) {
    const BinaryResource* r = FindById(AfxGetResources().toolbars, id);
    return r != nullptr ? r->bytes : std::span<const BYTE>{};
}

std::span<const BYTE> AfxFindBitmap(UINT id) {
    const BinaryResource* r = FindById(AfxGetResources().bitmaps, id);
    return r != nullptr ? r->bytes : std::span<const BYTE>{};
}

std::span<const BYTE> AfxFindIcon(UINT id) {
    const BinaryResource* r = FindById(AfxGetResources().icons, id);
    return r != nullptr ? r->bytes : std::span<const BYTE>{};
}

const char* AfxFindControlName(UINT dialogId, int controlId) {
    // Control names are keyed by the pair of dialog id and control id, so the same control id can
    // carry different names in different dialogs.
    for (const ControlNameResource& r : AfxGetResources().controlNames) {
        if (r.dialogId == dialogId && r.controlId == controlId) {
            return r.name;
        }
    }
    return nullptr;
}
