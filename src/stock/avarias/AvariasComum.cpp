/*
 * Gives the damage and exchange windows their common database steps, store selection and grid
 * filling. A read goes through le, which connects and then runs the caller's step; inside that
 * step dados wraps the connection in a statement object. After a good read the connection stays
 * open until the caller calls desconecta. Stores are held only as combo box texts, and finding one
 * relies on its code standing before the first "-".
 */
#include "stock/avarias/AvariasComum.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "stock/avarias/dados/AvariasSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace avarias
{
bool le(TFormBase *janela, const QString &local, const std::function<void()> &passo)
{
    // The step runs only with a connection. False covers both a missing connection and a failed
    // step, and the user has been told by then, so callers just stop.
    if (!conecta(janela->meios().banco))
    {
        janelas::avisaSemConexao(janela);
        return false;
    }
    return janelas::passoBanco(janela, janelas::semConexao(local), passo);
}

bool conecta(janelas::Banco &banco)
{
    return banco.Conecta();
}

AvariasSql dados(db::DbConnection &conexao)
{
    // The returned object keeps a reference to the connection and must not outlive it.
    return AvariasSql(conexao);
}

void desconecta(janelas::Banco &banco)
{
    banco.Desconecta();
}

void preencheLojas(QComboBox *lojas, const SessaoUsuario &sessao)
{
    const QStringList &lojasRede = sessao.lojasRede;
    lojas->clear();
    for (int i = 1; i < lojasRede.size(); ++i)
        lojas->addItem(lojasRede[i]);
    // Qt selects the first item added to an empty combo box; this takes the selection back, so no
    // store counts as chosen until the user picks one.
    lojas->setCurrentIndex(-1);
}

int indiceDaLoja(const QComboBox *lojas, const QString &numero)
{
    // "3" becomes "03" and matches an entry such as "03-X"; a longer number is not cut.
    const QString codigo = numero.trimmed().rightJustified(2, u'0');
    for (int i = 0; i < lojas->count(); ++i)
        if (lojas->itemText(i).section(u'-', 0, 0) == codigo)
            return i;
    return -1;
}

bool checaLoja(TFormBase *janela, QComboBox *lojas, const QString &codigo)
{
    if (janela->meios().acessos.ChecaUsuLoja(codigo))
        return true;
    janela->Mensagem(SemPermissaoLoja + codigo, TituloLoja);
    lojas->setCurrentIndex(-1);
    if (lojas->isVisible())
        lojas->showPopup();
    return false;
}

QString mascaraDocumento(const QString &doc)
{
    // Length alone decides, so the text must come as bare digits: a CPF with its punctuation also
    // has 14 characters.
    if (doc.size() == 14)
        return TFuncGerais::mascaraCNPJ(doc);
    if (doc.size() == 11)
        return TFuncGerais::mascaraCPF(doc);
    return doc;
}

void poeLinhas(StringGrid *grid, const QList<QStringList> &linhas, int minimo)
{
    TFuncGerais::LimpaGrid(*grid, minimo);
    // Row 0 is left to the titles: with a minimum of 7, 3 rows give 7 grid rows and 10 rows give
    // 11.
    grid->setRowCount(qMax(minimo, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        grid->setRows(i + 1, linhas[i]);
}

void tituloRegistros(StringGrid *grid)
{
    // Count and order follow the 14 columns selected for the registration lists in AvariasSql;
    // change both together.
    grid->setColCount(14);
    janelas::montaTitulos(grid, {{"Id.", 30},
                                 {"CNPJ", 130},
                                 {"Fornecedor", 220},
                                 {"Id.", 45},
                                 {"Produto", 250},
                                 {"Id.", 30},
                                 {"Descrição da avaria/troca", 150},
                                 {"Quantidade", 70},
                                 {"Custo", 70},
                                 {"Data", 70},
                                 {"Hora", 70},
                                 {"Usuário", 150},
                                 {"Qt.trocada", 70},
                                 {"Loja", 30}});
}

QLineEdit *campo(QWidget *janela, int largura)
{
    auto *e = new QLineEdit(janela);
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

void poe(QGridLayout *g, QWidget *janela, const QString &rotulo, QWidget *w, int linha, int coluna, int largura)
{
    g->addWidget(janelas::rotulo(rotulo, janela), linha * 2, coluna, 1, largura);
    g->addWidget(w, linha * 2 + 1, coluna, 1, largura);
}
} // namespace avarias
