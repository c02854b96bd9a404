#pragma once

class SettingsPage;

// A sample page with every kind of settings row and fixed values, for checking the look of the
// widget kit. Nothing on it is connected; the caller owns the page.
SettingsPage *buildDevPreviewPage();
