#pragma once

#include "platform/report/ReportDataset.h"

#include <QHash>
#include <QList>

// An in-memory dataset of the DANFE with typed fields: a text longer than its field is cut, a field no load fills
// stays null. A load recreates it empty, appends a row, fills it and posts it.
class TDANFEDataset : public report::TableDataset
{
public:
    enum Tipo
    {
        Texto,
        Real,
        Inteiro,
        DataHora,
        Logico,
        Blob,
        Imagem
    };
    struct Campo
    {
        const char *nome;
        Tipo tipo;
        int tamanho = 0;
    };

    TDANFEDataset(const QString &nome, std::initializer_list<Campo> campos);

    const QList<Campo> &campos() const { return m_campos; }
    void Recriar();
    void Append();
    // Only for a field of the dataset; texts are cut at their size, numbers converted to the field's kind.
    void Set(const char *campo, const QVariant &valor);
    QVariant Get(const char *campo) const;
    void Post();
    // Drops the appended row without posting it.
    void Cancel() { m_pendente = false; }

private:
    int indice(const char *campo) const;

    QList<Campo> m_campos;
    QHash<QString, int> m_indices;
    QVariantList m_linha;
    bool m_pendente = false;
};
