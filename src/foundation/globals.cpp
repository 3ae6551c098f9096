/*
 * Clears each global by hand, so one added to the header needs its own line here, and then calls
 * the resets of the data root, file routines and error reporter.
 */
#include "foundation/globals.h"

#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"

namespace VareZevYht2 {

void resetGlobals()
{
    gJuurenPolku.clear();
    gTilapaisHakemisto.clear();
    gHiljennaPdfVirhe.clear();
    gPdfVirheHiljennetty = false;
    gDebugTila = false;
    gVersioKlo.clear();
    gHetuUudetMerkit = false;
    resetDataRoot();
    resetFileRoutines();
    resetErrorReporter();
}

}  // namespace VareZevYht2
