// Embeds the model's skin images and the bundled ROM image, whose paths the
// build passes in ZELKOR_SKIN_BLOB and ZELKOR_BUNDLED_ROM_FILE.
#include "host/embed.h"

ZELKOR_EMBED(zelkor_skin_blob, ZELKOR_SKIN_BLOB);
ZELKOR_EMBED(zelkor_bundled_rom, ZELKOR_BUNDLED_ROM_FILE);
