#include "nfe/DOVaIBGE.h"

#include "nfe/DOVaException.h"

#include <QFile>
#include <QStringList>

namespace
{
QString normalizado(const QString &text)
{
    QString s = text.normalized(QString::NormalizationForm_D);
    s.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return s.simplified().toUpper();
}
}

void TDOVaIBGE::SetCacheArquivo(const QString &path)
{
    if (path == m_cacheArquivo)
        return;
    m_cacheArquivo = path;
    m_carregado = false;
}

void TDOVaIBGE::carregar()
{
    if (m_carregado)
        return;
    QFile file(m_cacheArquivo);
    if (m_cacheArquivo.isEmpty() || !file.exists())
        file.setFileName(QStringLiteral(":/nfe/DOVaIBGE.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw EDOVaException(QStringLiteral("Erro ao ler o arquivo de municípios: ") + file.fileName());
    std::vector<TDOVaIBGECidade> cidades;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
    {
        const QStringList f = line.trimmed().split(QLatin1Char('\t'));
        bool ok = false;
        const int codigo = f.value(0).toInt(&ok);
        if (f.size() != 3 || !ok)
            throw EDOVaException(QStringLiteral("Arquivo de municípios inválido: ") + file.fileName());
        cidades.push_back({codigo, f.at(1), f.at(2)});
    }
    m_cidades = std::move(cidades);
    m_carregado = true;
}

const TDOVaIBGECidade *TDOVaIBGE::BuscarPorCodigo(int codigo)
{
    carregar();
    for (const auto &c : m_cidades)
        if (c.CodMunicipio == codigo)
            return &c;
    return nullptr;
}

const TDOVaIBGECidade *TDOVaIBGE::BuscarPorNome(const QString &nome, const QString &uf)
{
    carregar();
    const QString alvo = normalizado(nome);
    const QString u = uf.trimmed().toUpper();
    if (alvo.isEmpty())
        return nullptr;
    const TDOVaIBGECidade *parecida = nullptr;
    for (const auto &c : m_cidades)
    {
        if (c.UF != u)
            continue;
        const QString n = normalizado(c.Municipio);
        if (n == alvo)
            return &c;
        if (!parecida && n.contains(alvo))
            parecida = &c;
    }
    return parecida;
}
