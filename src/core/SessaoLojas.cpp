#include "core/SessaoLojas.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/dados/LoginSql.h"

namespace sessaolojas
{
namespace
{
// The text before the first of the separators found in it.
QString antesDe(const QString &text, const QString &separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QStringList lojasDaRede(QString rest)
{
    QStringList out;
    while (!rest.trimmed().isEmpty())
    {
        const QString rec = QStringLiteral("| ") + rest;
        const QString codigo = TFuncGerais::Le_Campo(1, rec).trimmed();
        const QString nome = TFuncGerais::Le_Campo(2, rec).trimmed();
        const QString terceiro = TFuncGerais::Le_Campo(3, rec).trimmed();
        QString quarto = TFuncGerais::Le_Campo(4, rec);
        quarto = quarto.contains(QLatin1String(" * ")) ? antesDe(quarto, QStringLiteral(" * "))
                                                       : antesDe(quarto, QStringLiteral(" *"));
        out << TFuncGerais::completaZerosEsquerda(codigo, 2) + u'-' + nome + QStringLiteral(" | ") + terceiro + u' ' +
                   quarto.trimmed();
        const qsizetype next = rest.indexOf(QLatin1String(" * "));
        if (next < 0)
            break;
        rest = rest.mid(next + 3);
    }
    return out;
}

void leUsuario(const QString &text, Lida &s)
{
    const QStringList f = text.split(QStringLiteral(" | "));
    s.idUsuario = f.value(0).trimmed().toInt();
    s.nome = f.value(1).trimmed();
    s.login = f.value(2).trimmed();
    s.tipo = f.value(4).trimmed();
    for (qsizetype i = 5; i + 1 < f.size() && f[i].trimmed() != u"*"; i += 2)
    {
        const QString id = f[i].trimmed();
        s.idLoja = TFuncGerais::So_NumerosT(id).toInt();
        s.lojas << TFuncGerais::completaZerosEsquerda(id, 2) + u'-' + f[i + 1].trimmed();
    }
}
} // namespace

Lida le(const QString &retLojas, const QString &retUsuarioLojas)
{
    Lida s;
    s.lojasT = lojasDaRede(retLojas);
    leUsuario(retUsuarioLojas, s);
    return s;
}

void poe(SessaoUsuario &sessao, const Lida &s)
{
    sessao.qtLojas = sessao.numLojas = int(s.lojasT.size());
    sessao.lojasRede = s.lojasT;
    sessao.lojasRede << QString();
    TFuncGerais::SortArray(sessao.lojasRede);
    sessao.lojasServidor = s.lojas;
    sessao.lojasUsuario = s.lojas;
    sessao.qtLojasUsuario = int(s.lojas.size());
    TFuncGerais::SortArray(sessao.lojasUsuario);
}

bool recarrega(const janelas::MeiosJanela &m)
{
    SessaoUsuario &atual = m.sessao;
    if (atual.idUsuario == 0)
        return false;
    const std::optional<login::Entrada> lido = login::lojasAtuais(m.banco, m.erros, atual.idUsuario);
    if (!lido)
        return false;
    const Lida s = le(lido->lojas, lido->usuario);
    if (s.idUsuario != atual.idUsuario)
        return false;
    poe(atual, s);
    return true;
}
} // namespace sessaolojas
