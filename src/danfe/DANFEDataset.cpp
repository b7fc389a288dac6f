#include "danfe/DANFEDataset.h"

#include <stdexcept>

namespace
{
QStringList nomes(std::initializer_list<TDANFEDataset::Campo> campos)
{
    QStringList r;
    for (const auto &c : campos)
        r << QString::fromLatin1(c.nome);
    return r;
}
}

TDANFEDataset::TDANFEDataset(const QString &nome, std::initializer_list<Campo> campos)
    : report::TableDataset(nome, nomes(campos)), m_campos(campos)
{
    for (int i = 0; i < m_campos.size(); ++i)
        m_indices.insert(QString::fromLatin1(m_campos[i].nome), i);
}

int TDANFEDataset::indice(const char *campo) const
{
    const int i = m_indices.value(QString::fromLatin1(campo), -1);
    if (i < 0)
        throw std::logic_error(std::string("campo desconhecido: ") + campo);
    return i;
}

void TDANFEDataset::Recriar()
{
    clearRows();
    m_pendente = false;
}

void TDANFEDataset::Append()
{
    m_linha = QVariantList(m_campos.size());
    m_pendente = true;
}

void TDANFEDataset::Set(const char *campo, const QVariant &valor)
{
    const int i = indice(campo);
    const Campo &c = m_campos[i];
    if (!valor.isValid())
    {
        m_linha[i] = QVariant();
        return;
    }
    switch (c.tipo)
    {
    case Texto:
        m_linha[i] = valor.toString().left(c.tamanho);
        break;
    case Real:
        m_linha[i] = valor.toDouble();
        break;
    case Inteiro:
        m_linha[i] = valor.toInt();
        break;
    case Logico:
        m_linha[i] = valor.toBool();
        break;
    default:
        m_linha[i] = valor;
        break;
    }
}

QVariant TDANFEDataset::Get(const char *campo) const
{
    return m_linha.value(indice(campo));
}

void TDANFEDataset::Post()
{
    if (!m_pendente)
        return;
    appendRow(m_linha);
    m_pendente = false;
}
