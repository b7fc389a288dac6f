#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QComboBox;
class QDate;
class StringGrid;
struct SessaoUsuario;
class QLineEdit;
class QWidget;
class TDataModule1R;
class TFormBase;

namespace db
{
class DbError;
class DbQuery;
} // namespace db
namespace janelas
{
struct Meios;
struct MeiosJanela;
class Banco;
}
namespace report
{
class Report;
}

// What the title and statement enquiries share: the store list, the right on the chosen store, the statement
// with its bound values (the print reruns it as the search ran it), the heading's store and the ODS export.
namespace finance::consultas
{
// A statement and the values it binds.
struct Comando
{
    QString sql;
    QList<std::pair<QString, QVariant>> valores;
    void liga(const QString &nome, const QVariant &valor) { valores.append({nome, valor}); }
    // Sets the statement and its values on the query (not opened).
    void aplica(db::DbQuery &q) const;
};

inline const QString TodasAsLojas = QStringLiteral("00-Todas as Lojas");

// The user holds as many stores as the chain has.
bool usuarioTodasLojas(const SessaoUsuario &sessao);
// The store list: "00-Todas as Lojas" first when `todas`, then every store of the chain ("NN-name"); a chain of one
// store has its first entry chosen and `pLoja` set; otherwise nothing is chosen and `pLoja` is empty.
void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, QString &pLoja, bool todas);
// The right on the chosen store (skipped when the user holds every store and `semChecarTodas`): a refusal says
// "Usuário sem Permissão para Acessar a Loja NN" (caption `titulo`), clears the choice and drops the list open.
bool checaLoja(TFormBase *janela, QComboBox *lista, QString &pLoja, const QString &titulo, bool semChecarTodas);
// The name of the chain's first store: the text after its code and hyphen, up to the blank before its "|".
QString lojaAtual(const QStringList &lojasRede);
// The customer or supplier edit's digits left-padded to 14 (and written back).
QString chaveCnpj(QLineEdit *cnpj, const janelas::MeiosJanela &m);
// The registry's name of a CNPJ/CPF; empty when not registered.
QString razaoSocial(janelas::Banco &banco, const QString &cnpj);
// Enter in a customer edit: its digits padded to 14 and the registry's name shown, or "Cnpj não Cadastrado"
// (caption "Cnpj") and the name emptied.
void enterCliente(TFormBase *janela, QLineEdit *cnpj, QLineEdit *razao, const QString &local);
// The customer look-up, opened on `meios`: the name emptied, then the chosen CNPJ/CPF and name copied back.
void escolheCliente(TFormBase *dono, const janelas::MeiosJanela &meios, QLineEdit *cnpj, QLineEdit *razao);
// F2 in the field opens its look-up; the other keys go on to the window's own handling.
void ligaF2(TFormBase *janela, QLineEdit *campo, const std::function<void()> &consulta);
// A failed read: "Erro de Conexão c/ Servidor/Internet", the database's text (caption "Banco de Dados"), the error
// log under `local` and the connection dropped.
void falhaLeitura(TFormBase *janela, const QString &local, const db::DbError &e);
// The rows of the statement into the grid from row 1 on (emptied to `linhas` rows first, grown to the rows read
// and one more); the shared query is closed and the connection dropped after. No row or a failure: "Não Achei
// Movimento p/Consulta" (caption "Consulta"). Answers the number of rows.
int listaNaGrade(TFormBase *janela, ::StringGrid *grade, int linhas, const Comando &comando,
                 const std::function<QStringList(const db::DbQuery &)> &celulas, const QString &local);
// Exports the prepared report as an ODS spreadsheet, asking for the file and never replacing one without consent;
// then "Planilha Calc(Open Office) exportada com sucesso!".
void exportaPlanilha(report::Report &rel, QWidget *parent);
// A "yymmdd" text as "dd/mm/yyyy"; empty for a text that does not begin with six digits.
QString dataGrade(const QString &invertida);
// A column of the statement holding a "yymmdd" column as "dd/mm/yyyy" (NULL when it is no date), for the templates,
// which print what the statement gives.
QString colunaData(const QString &coluna, const QString &nome);
// A stored amount as its plain text: a decimal comma, no trailing zeros ("103,5", "100").
QString valorTexto(Money valor);

// A print or spreadsheet of an enquiry through the report module: the rows of `comando`, "Não existem registros
// para esta pesquisa." (caption `tituloVazio`) when none, the template from Relatorios ("ATENÇÃO: Arquivo Relatório
// Não Encontrado. Avise ao Suporte", caption `tituloModelo`), the variables, then the preview or the ODS export.
// A database failure shows "Erro de Conexão c/ Servidor/Internet" and the database's text; a print also logs it
// under `local` and drops the central connection.
struct Impressao
{
    Comando comando;
    QString modelo;
    QString tituloVazio;
    QString tituloModelo;
    QString local;
    bool planilha = false;
    QList<std::pair<QString, QVariant>> variaveis;
};
void imprime(TFormBase *janela, TDataModule1R &relatorios, const Impressao &impressao);
// The print or spreadsheet of a receivable-title listing through `modelo`: the listings' captions and variables
// (store, version, period); `cnpjCpf` goes to the print only.
void imprimeReceber(TFormBase *janela, TDataModule1R &relatorios, const Comando &comando, bool planilha,
                    const QString &modelo, const QString &local, const QDate &ini, const QDate &fim,
                    const QString &cnpjCpf);
} // namespace finance::consultas
