#pragma once

#include <QString>

// The record of one loaded plug-in, as its manifest describes it.
struct PluginData
{
    QString uuid;          // manifest "UUID"
    QString name;          // "Name"
    QString icon;          // "Icon", relative to the plug-in folder
    QString description;   // "Description"
    QString author;        // "Author"
    QString category;      // "Category"
    QString categoryIcon;  // "CategoryIcon"
    QString version;       // "Version"
    QString path;          // the plug-in folder as given to the loader, ending in a separator
};

// A plug-in that could not start, or ended with an error, with the reason the log gives.
struct PluginFailure
{
    PluginData data;
    QString reason;
};
