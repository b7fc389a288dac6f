/*
 * Finds municipalities by code or by name in a table loaded on the first search. Both searches go
 * through carregar, which picks the cache file or the built-in list and can throw. The table then
 * stays until SetCacheArquivo receives another path.
 */
#include "nfe/DOVaIBGE.h"

#include "nfe/DOVaException.h"

#include <QFile>

void TDOVaIBGE::SetCacheArquivo(const QString &path)
{
    if (path == m_cacheArquivo)
        return;
    m_cacheArquivo = path;
    m_carregado = false;
}

const fiscal::Municipios &TDOVaIBGE::carregar()
{
    if (m_carregado)
        return *m_cidades;
    QFile file(m_cacheArquivo);
    if (m_cacheArquivo.isEmpty() || !file.exists())
    {
        m_cache.clear();
        m_cidades = &fiscal::municipios();
    }
    else
    {
        if (!file.open(QIODevice::ReadOnly))
            throw EDOVaException(QStringLiteral("Erro ao ler o arquivo de municípios: ") + file.fileName());
        std::optional<fiscal::Municipios> cidades = fiscal::lerMunicipios(file.readAll());
        if (!cidades)
            throw EDOVaException(QStringLiteral("Arquivo de municípios inválido: ") + file.fileName());
        m_cache = std::move(*cidades);
        m_cidades = &m_cache;
    }
    // Set only after a successful load, so a file that failed to read is tried again at the next
    // search.
    m_carregado = true;
    return *m_cidades;
}

const TDOVaIBGECidade *TDOVaIBGE::BuscarPorCodigo(int codigo)
{
    return fiscal::municipioPorCodigo(codigo, carregar());
}

const TDOVaIBGECidade *TDOVaIBGE::BuscarPorNome(const QString &nome, const QString &uf)
{
    return fiscal::municipioPorNome(nome, uf, carregar());
}
