// How a save treats what both its user and another user changed since it
// read the store: ask first, keep this user's version, or keep the other's.
#pragma once

enum class TMergeChoice { Ask, KeepMine, KeepTheirs };
