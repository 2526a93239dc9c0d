// Prints the page's texts and choices as the page reads them (JSON), for the build steps
// that write the wallpaper hosts' files from them.
#include <cstdio>

#include "frontends/web/page_texts.h"

int main() {
    std::puts(corvane::web::page_texts_json().c_str());
    return 0;
}
