#pragma once

#include <QString>

// A party allowed to download the XML: of a note and of the interested-party event alike.
struct TautXMLCollectionItem
{
    QString CNPJCPF;
};
