// Menus from the program's menu resources, made of the system's own menus.
#pragma once

#include "system/win32_api.h"

// A menu bar with a drop-down menu for each popup item, their items as the resource lists them.
HMENU AfxMakeMenuBar(std::span<const MenuItemTemplate> items);
