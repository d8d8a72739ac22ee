// The registry key under which the program keeps its profile (SetRegistryKey at start-up). On
// Linux it names the folder of the settings file under the user's config folder; the tests and
// tools that find that file take the name from here.
#pragma once

inline constexpr char kQuarvelRegistryKey[] = "Local AppWizard-Generated Applications";
