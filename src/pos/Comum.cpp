/*
 * Helpers the folder's windows call for store combos, store codes, tax regime text, failure
 * messages, grid look, closing and logged deletion. The store helpers share one convention: a
 * combo entry's text begins with the two-digit store code, which lojaEscolhida cuts out and
 * indiceDaLoja searches for. No state is kept here; each function works on the combo, grid or
 * database object it is given.
 */
#include "pos/Comum.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QWidget>

namespace pos
{
void preencheLojas(QComboBox *combo, const SessaoUsuario &sessao)
{
    const QStringList &lojasRede = sessao.lojasRede;
    combo->clear();
    // Entry 0 of the list is skipped, so lojasRede[3] lands at combo index 2.
    for (qsizetype i = 1; i < lojasRede.size(); ++i)
        combo->addItem(lojasRede[i]);
    combo->setCurrentIndex(-1);
}

QString lojaEscolhida(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentText().left(2);
}

int indiceDaLoja(const QComboBox *combo, int idLoja)
{
    const QString codigo = TFuncGerais::ZeroEsquerda(QString::number(idLoja), 2);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2) == codigo)
            return i;
    return -1;
}

int idLjUsuPdv(const QString &codigoLoja)
{
    bool ok = false;
    const int codigo = codigoLoja.trimmed().toInt(&ok);
    // "07" gives 6, while "00", "-1" and "abc" all give 0, the same result as "01".
    return ok && codigo > 0 ? codigo - 1 : 0;
}

QString textoRegime(const QString &regime)
{
    if (regime == QLatin1String("1"))
        return QStringLiteral("1-Simples");
    if (regime == QLatin1String("2"))
        return QStringLiteral("2-Lucro Pres.");
    return QStringLiteral("3-Lucro Real");
}

QString semPermissao(const QString &codigo)
{
    return QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo;
}

janelas::Falha semAcesso(const QString &texto, const QString &titulo)
{
    return {.local = {},
            .texto = texto,
            .titulo = titulo,
            .tituloDetalhe = QStringLiteral("Err"),
            .registra = false,
            .desconecta = false};
}

void desenhaGrade(StringGrid *grid)
{
    TFuncGerais::DesenhaGrid(*grid);
}

void fechaJanela(QWidget *janela, janelas::Banco &banco)
{
    // The shared query is reset and closed while its connection is still up; Desconecta comes
    // after both.
    banco.compartilhada().setFetchBlock(2000);
    banco.compartilhada().Close();
    banco.Desconecta();
    // This only marks the window: Qt deletes it once the close is accepted.
    janela->setAttribute(Qt::WA_DeleteOnClose);
}

ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &sql, int id,
                          const QString &tabela, const QString &texto)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            // The statement must carry an :id parameter.
            db::DbQuery q(&banco.conexao());
            q.setSql(sql);
            q.ParamByName(QStringLiteral("id")).setValue(id);
            q.ExecSQL();
            return true;
        },
        tabela, QString::number(id), texto);
}
} // namespace pos
