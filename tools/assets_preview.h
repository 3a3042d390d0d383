// SPDX-License-Identifier: MIT
// PNG pictures of the made data files, for a person to judge them in the places they are shown.
#pragma once

#include <string>
#include <vector>

#include "asset_sources.h"
#include "assets_splash.h"

namespace assets {

// Writes editor.png and editor-tiling.png (the editor screen with the icons at their places,
// three times enlarged), icons.png (every icon four times enlarged on the screen's background,
// the push buttons with their words), dialog.png (the yes/no dialog with "Ja" pressed),
// samples.png and splash.png into the folder. Runs inside a headless run whose current folder
// holds the new array.bar.
void writePreviews(const std::string& folder, const std::vector<SamplePicture>& samples, const SplashPicture& splash);

}  // namespace assets
