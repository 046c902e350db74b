// Keys typed into a headless KWin, which has no keyboard of its own: KWin's
// fake input (org_kde_kwin_fake_input, keys since version 4). The keys are
// Linux input codes, pressed in the order given and released in reverse,
// as a hand plays a chord.
// Usage: kwin_keys CODE...   (29 56 3 is Ctrl+Alt+2)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

// The protocol's requests as its XML declares them (the digit is the
// version a request came in); written out so no protocol file is needed.
static const struct wl_interface* no_types[3];
static const struct wl_message fake_input_requests[] = {
    {"authenticate", "ss", no_types},
    {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},
    {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},
    {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},
    {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},
    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
};
static const struct wl_interface fake_input_interface = {
    "org_kde_kwin_fake_input", 4, 11, fake_input_requests, 0, NULL};
enum { AUTHENTICATE = 0, KEYBOARD_KEY = 10 };

static struct wl_proxy* fake_input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    if (strcmp(interface, fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &fake_input_interface, 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void key(struct wl_display* display, uint32_t code, uint32_t pressed) {
    wl_proxy_marshal_flags(fake_input, KEYBOARD_KEY, NULL, 4, 0, code, pressed);
    wl_display_roundtrip(display);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: kwin_keys CODE...\n", stderr);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("kwin_keys: no compositor\n", stderr);
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fputs("kwin_keys: the compositor offers no fake keyboard\n", stderr);
        return 1;
    }
    wl_proxy_marshal_flags(fake_input, AUTHENTICATE, NULL, 4, 0, "kwin_keys", "end-to-end test");
    for (int i = 1; i < argc; ++i)
        key(display, (uint32_t)atoi(argv[i]), 1);
    for (int i = argc - 1; i >= 1; --i)
        key(display, (uint32_t)atoi(argv[i]), 0);
    int failed = wl_display_roundtrip(display) < 0;
    wl_display_disconnect(display);
    return failed;
}
