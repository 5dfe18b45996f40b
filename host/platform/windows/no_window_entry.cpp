/*
 * Provides open_window for builds without the WebView2 window: it prints, in Portuguese, how to
 * test a printer from the terminal instead, and returns 1.
 */
#include "window_entry.h"

#include <iostream>

namespace gastrovia {

int open_window(CommandDispatcher, WindowsServices&, const HostServices&) {
    std::cerr << "Gastrovia: esta compilação para Windows não traz a janela (ela precisa do "
                 "SDK do WebView2). Para testar uma impressora pelo terminal use: "
                 "gastrovia --command NOME 'JSON'\n";
    return 1;
}

} // namespace gastrovia
