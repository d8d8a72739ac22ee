/*
 * Starts the font library's initialization on a thread when built with fontconfig; Finish and the
 * destructor join that thread.
 */
#include "platform/font_config_preload.h"

#if QUARVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

AfxFontConfigPreload::AfxFontConfigPreload() {
#if QUARVEL_HAVE_FONTCONFIG
    m_thread = std::thread([]() { FcInit(); });
#endif
}

AfxFontConfigPreload::~AfxFontConfigPreload() {
    Finish();
}

void AfxFontConfigPreload::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
