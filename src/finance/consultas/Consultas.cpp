/*
 * Common steps for finance query windows: filling and checking the store list, looking up a
 * company by its key, listing a query in a grid, and printing or exporting a report. A caller
 * describes a query as a Comando, the SQL text with its parameter values. listaNaGrade runs it on
 * the window's shared query, while imprime runs it on the report module's query. Once connected,
 * both disconnect at the end, after a database error as well. A store's code is the first two
 * characters of its text in the list, and pLoja carries it between calls.
 */
#include "finance/consultas/Consultas.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSignalBlocker>

namespace finance::consultas
{
// The query object is reused, so it is closed before it gets new text. The values come after
// setSql because they are set by the names that text declares. The query is left closed, and the
// caller opens it.
void Comando::aplica(db::DbQuery &q) const
{
    q.Close();
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.ParamByName(nome).setValue(valor);
}

// Compares two counts, not the stores themselves: 5 of 5 means the user has the whole chain.
bool usuarioTodasLojas(const SessaoUsuario &sessao)
{
    return sessao.qtLojasUsuario == sessao.qtLojas;
}

void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, QString &pLoja, bool todas)
{
    const QStringList &lojasRede = sessao.lojasRede;
    const QSignalBlocker calado(lista);
    lista->clear();
    if (todas)
        lista->addItem(TodasAsLojas);
    // Starts at 1 because element 0 is the empty one. The text is cut at the first " |": "01
    // Centro | X" is listed as "01 Centro".
    for (int i = 1; i < lojasRede.size(); ++i)
        lista->addItem(lojasRede[i].section(QStringLiteral(" |"), 0, 0).trimmed());
    // Signals are blocked, so no handler hears of this reset and pLoja has to be cleared here too.
    lista->setCurrentIndex(-1);
    pLoja.clear();
    // a chain of one store: its list holds the empty first element and the store
    if (lojasRede.size() == 2 && lista->count() > 0)
    {
        lista->setCurrentIndex(0);
        pLoja = lista->currentText().left(2);
    }
}

// Returns true with pLoja set when the user may use the selected store. With nothing selected it
// returns false without a message and leaves pLoja alone. semChecarTodas skips the access check
// for users who have all the stores.
bool checaLoja(TFormBase *janela, QComboBox *lista, QString &pLoja, const QString &titulo, bool semChecarTodas)
{
    if (lista->currentIndex() < 0)
        return false;
    pLoja = lista->currentText().left(2);
    if (semChecarTodas && usuarioTodasLojas(janela->sessao()))
        return true;
    if (janela->meios().acessos.ChecaUsuLoja(pLoja))
        return true;
    janela->Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, titulo);
    {
        // The inner braces end the blocking before the list is opened again. Without the blocker,
        // clearing the selection would signal a change in the middle of the refusal.
        const QSignalBlocker calado(lista);
        lista->setCurrentIndex(-1);
    }
    pLoja.clear();
    if (lista->isVisible())
        lista->showPopup();
    return false;
}

// Gives the name of the chain's first store, whichever one is selected: "01 Centro | X" loses its
// first three characters and then the part from " |", leaving "Centro". A list without element 1
// gives an empty text.
QString lojaAtual(const QStringList &lojasRede)
{
    return lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0).trimmed();
}

// The key is written back to the field, so what the user sees is what the search uses.
QString chaveCnpj(QLineEdit *cnpj, const janelas::MeiosJanela &m)
{
    const QString d = fornecedores::chaveParceiro(m.banco, m.erros, cnpj->text());
    cnpj->setText(d);
    return d;
}

// An empty result can mean no connection or no such row; the caller can't tell them apart. A
// database error is not caught here, so calls belong inside a step that handles it, as in
// enterCliente.
QString razaoSocial(janelas::Banco &banco, const QString &cnpj)
{
    if (!banco.Conecta())
        return {};
    db::DbQuery q(&banco.conexao());
    q.setSql(QStringLiteral("SELECT id_cnpj, razaosocial FROM fornecclientes WHERE id_cnpj = :cnpj"));
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.Open();
    return q.Eof() ? QString() : q.Fields(1).AsString();
}

void enterCliente(TFormBase *janela, QLineEdit *cnpj, QLineEdit *razao, const QString &local)
{
    const QString chave = chaveCnpj(cnpj, janela->meios());
    QString nome;
    // A failed read ends like an unknown key: the name field is emptied and the message below
    // appears.
    if (!janelas::passoBanco(janela, {.local = local}, [&] { nome = razaoSocial(janela->meios().banco, chave); }))
        nome.clear();
    razao->setText(nome);
    if (nome.isEmpty())
        janela->Mensagem(QStringLiteral("Cnpj não Cadastrado"), QStringLiteral("Cnpj"));
}

void escolheCliente(TFormBase *dono, const janelas::MeiosJanela &meios, QLineEdit *cnpj, QLineEdit *razao)
{
    razao->clear();
    finance::titulos::escolheFornecedor(dono, meios, cnpj, razao);
}

// consulta is captured by value, so the caller's function object may be temporary. The window is
// captured as a plain pointer and must outlive the handler.
void ligaF2(TFormBase *janela, QLineEdit *campo, const std::function<void()> &consulta)
{
    janela->OnKeyDown(campo,
                      [janela, consulta](QObject *s, int &k, Qt::KeyboardModifiers m)
                      {
                          if (k == Qt::Key_F2)
                          {
                              // k is a reference, so zeroing it marks the key as used up. Other
                              // keys go on to the window's own keydown.
                              k = 0;
                              return consulta();
                          }
                          janela->keydown(s, k, m);
                      });
}

void falhaLeitura(TFormBase *janela, const QString &local, const db::DbError &e)
{
    janela->Mensagem(janelas::ErroConexao, janelas::TituloAcessoBanco);
    janela->Mensagem(janelas::textoErro(e).trimmed(), QStringLiteral("Banco de Dados"));
    janela->meios().erros.GravaErro(local, janelas::textoErro(e));
    janela->meios().banco.Desconecta();
}

// Returns the number of rows shown. No connection, a database error and an empty result all give 0
// and the "no movement" message. celulas is called once per row while the query is open and
// returns the cells in column order.
int listaNaGrade(TFormBase *janela, ::StringGrid *grade, int linhas, const Comando &comando,
                 const std::function<QStringList(const db::DbQuery &)> &celulas, const QString &local)
{
    TFuncGerais::LimpaGrid(*grade, linhas);
    int n = 0;
    try
    {
        if (janelas::conecta(janela))
        {
            db::DbQuery &q = janela->meios().banco.compartilhada();
            comando.aplica(q);
            q.Open();
            // every row read first: the grid is grown once
            QList<QStringList> lidas;
            for (; !q.Eof(); q.Next())
                lidas.append(celulas(q));
            q.Close();
            janela->meios().banco.Desconecta();
            n = int(lidas.size());
            // Room for the title row, n lines and one blank line: 20 lines need 22 rows. A grid
            // that is already larger is not shrunk.
            if (n + 2 > grade->RowCount())
                grade->setRowCount(n + 2);
            for (int r = 0; r < n; ++r)
                grade->setRows(r + 1, lidas[r]);
        }
    }
    catch (const db::DbError &e)
    {
        falhaLeitura(janela, local, e);
        n = 0;
    }
    if (n == 0)
        janela->Mensagem(QStringLiteral("Não Achei Movimento p/Consulta"), QStringLiteral("Consulta"));
    return n;
}

void exportaPlanilha(report::Report &rel, QWidget *parent)
{
    // Spreadsheets are ODS here: there is no spreadsheet program to drive on these workstations.
    if (rel.exportAsk(report::ExportFormat::Ods, parent))
        ui::showMessage(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"), QString(),
                        ui::MsgKind::Plain, parent);
}

// Takes the first six characters, so "240315xyz" counts as "240315". Shorter or non-digit text
// gives an empty cell; month and day ranges are not checked here.
QString dataGrade(const QString &invertida)
{
    const QString t = invertida.trimmed().left(6);
    if (t.size() < 6)
        return {};
    for (QChar ch : t)
        if (!ch.isDigit())
            return {};
    return TFuncGerais::RetornaStringData(t);
}

// The same conversion done in SQL: '240315' becomes '15/03/2024'. There is no ELSE, so text that
// doesn't start with six digits gives NULL. Both arguments are pasted in as they stand and must be
// SQL names or expressions, not values; the column must be text for the pattern match.
QString colunaData(const QString &coluna, const QString &nome)
{
    return QStringLiteral("CASE WHEN %1 ~ '^[0-9]{6}' THEN substr(%1, 5, 2) || '/' || substr(%1, 3, 2) || '/20' || "
                          "substr(%1, 1, 2) END AS %2")
        .arg(coluna, nome);
}

QString valorTexto(Money valor)
{
    QString t = valor.toString(4);
    // Zeros are dropped just after a decimal point: "12.5000" ends as "12,5" and "100.0000" as
    // "100". Without this test, a whole "100" would shrink to "1".
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

void imprime(TFormBase *janela, TDataModule1R &relatorios, const Impressao &i)
{
    if (!janelas::conectaRelatorios(janela, relatorios, janelas::ErroConexao, janelas::TituloAcessoBanco))
        return;
    db::DbQuery &q = relatorios.Qry1;
    try
    {
        i.comando.aplica(q);
        q.Open();
        if (q.Eof())
            janela->Mensagem(QStringLiteral("Não existem registros para esta pesquisa."), i.tituloVazio);
        else
        {
            report::Report &rel = relatorios.frxReport11;
            if (!rel.loadFromFile(TDataModule1R::templatePath(i.modelo)))
                janela->Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                                 i.tituloModelo);
            else
            {
                for (const auto &[nome, valor] : i.variaveis)
                    rel.setVariable(nome, valor);
                rel.printOptions.copies = 1;
                // A report that can't be prepared is raised as a database error, so it takes the
                // same path as a failed query.
                if (!rel.prepare())
                    throw db::DbError(QStringLiteral("XX000"), rel.errorString());
                if (i.planilha)
                    exportaPlanilha(rel, janela);
                else
                    rel.showPreview(janela);
            }
        }
    }
    catch (const db::DbError &e)
    {
        // the export writes no error log
        if (i.planilha)
        {
            janela->Mensagem(janelas::ErroConexao, janelas::TituloAcessoBanco);
            janela->Mensagem(janelas::textoErro(e).trimmed(), QStringLiteral("Banco de Dados"));
        }
        else
            falhaLeitura(janela, i.local, e);
    }
    // Reached after success, an empty result, a missing template or a caught error, so the report
    // connection is released in each case.
    q.Close();
    relatorios.Desconecta();
}

void imprimeReceber(TFormBase *janela, TDataModule1R &relatorios, const Comando &comando, bool planilha,
                    const QString &modelo, const QString &local, const QDate &ini, const QDate &fim,
                    const QString &cnpjCpf)
{
    Impressao i;
    i.comando = comando;
    i.planilha = planilha;
    i.local = local;
    i.modelo = modelo;
    i.tituloVazio =
        planilha ? QStringLiteral("Consutla títulos a receber") : QStringLiteral("Consulta de Títulos a Receber.");
    i.tituloModelo =
        planilha ? QStringLiteral("Consutla títulos a receber") : QStringLiteral("Consulta de Títulos a Receber");
    i.variaveis = {{QStringLiteral("LojaAtual"), lojaAtual(janela->sessao().lojasRede)},
                   {QStringLiteral("Versao"), QStringLiteral("V.") + janela->configuracao().versao},
                   {QStringLiteral("DataIni"), ini},
                   {QStringLiteral("DataFim"), fim}};
    // The spreadsheet run gets no Cnpj_Cpf variable; cnpjCpf is ignored there.
    if (!planilha)
        i.variaveis.append({QStringLiteral("Cnpj_Cpf"), cnpjCpf});
    imprime(janela, relatorios, i);
}
} // namespace finance::consultas
