#pragma once

// The municipality table of the statistics institute (IBGE): code, state and name of every municipality.
// The cache file "DOVaIBGE.txt" of the chosen folder is read when it exists; otherwise the list shipped with
// the program serves.

#include "platform/fiscal/Municipalities.h"

#include <QString>

using TDOVaIBGECidade = fiscal::Municipio;

class TDOVaIBGE
{
public:
    QString CacheArquivo() const { return m_cacheArquivo; }
    void SetCacheArquivo(const QString &path);

    // The municipality of the code, or nullptr. Raises EDOVaException when the cache cannot be read.
    const TDOVaIBGECidade *BuscarPorCodigo(int codigo);
    // The first municipality of the state whose name matches, accents and letter case ignored: an equal name
    // first, else the first name that contains the text. nullptr when none.
    const TDOVaIBGECidade *BuscarPorNome(const QString &nome, const QString &uf);

private:
    const fiscal::Municipios &carregar();

    QString m_cacheArquivo;
    bool m_carregado = false;
    fiscal::Municipios m_cache;  // the cache file's table, when the folder has one
    const fiscal::Municipios *m_cidades = nullptr;
};
