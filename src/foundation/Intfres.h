// Holder of the window layout file: every screen's and dialog's window with its pane tree.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Resource;

class Intfres {
public:
    // Opens "Data\Demo_ViewData"; throws the file layer's exception when it cannot be opened.
    Intfres();
    virtual ~Intfres();
    Intfres(const Intfres&) = delete;
    Intfres& operator=(const Intfres&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

// A window layout by window id (N000); a missing one throws ResourceNotFoundException. A screen
// takes its own reference and at once calls ForgetView, so every opening reads a fresh copy.
Resource* GetView(int windowId);
Resource* GetViewByIndex(uint16_t index);
uint16_t CountViews();
void ForgetView(Resource* window);
