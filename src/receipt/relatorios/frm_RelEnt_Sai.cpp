/*
 * Lists the movements of one product in a period and prints them with the totals of entries and
 * exits. defineCodigo puts the product in a label, and btnAtualizaClick reads its id back from
 * there, collecting first note items and then sales. linhas and m_chaves grow in step, one date
 * key per line, while pEntradas and pSaidas add up the quantities. exportaXLS then orders the
 * lines by those keys and flattens them into listaRegistros, from which the template pulls its
 * cells one at a time through frxReport1GetValue.
 */
#include "receipt/relatorios/frm_RelEnt_Sai.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "receipt/relatorios/EntradaSaida.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

using namespace receipt::relatorios;

// lblAguarde is the first data member, so entsai::prepara runs when the base window already exists
// but before the report, the dataset and the lists below it are constructed; it must not reach for
// those.
TfrmRelEnt_Sai::TfrmRelEnt_Sai(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, entsai::partes()), lblAguarde(entsai::prepara(*this, *this))
{
    mostraSoNaPrimeira();
    setupUi();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelEnt_Sai::btnAtualizaClick);
    frxReport1.addDataset(&frxUserDataSet1);
    // The cells are not pushed to the report: it asks for each by name. The report is a member of
    // the window, so the captured pointer does not outlive its object.
    frxReport1.onGetValue = [this](const QString &n) { return frxReport1GetValue(n); };
}

TfrmRelEnt_Sai::~TfrmRelEnt_Sai() = default;

void TfrmRelEnt_Sai::setupUi()
{
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    QFont f = lblCodigo->font();
    f.setBold(true);
    lblCodigo->setFont(f);
    lblDescricao->setFont(f);
    auto *produto = new QHBoxLayout;
    produto->addWidget(lblCodigo);
    produto->addWidget(lblDescricao, 1);
    // The product row has to be complete before this call, which receives it together with the
    // action for closing, FormClose, where the database is disconnected.
    entsai::monta(
        *this, *this, lblAguarde, QStringLiteral("Relatório Movimentação Entrada/Saída p/Produto - MOV011"), produto,
        [this] { FormClose(); });
    resize(520, 280);
}

void TfrmRelEnt_Sai::FormShow()
{
    entsai::mostraLojas(*this);
}

void TfrmRelEnt_Sai::FormClose()
{
    meios().banco.Desconecta();
}

void TfrmRelEnt_Sai::defineCodigo(const QString &codigo, const QString &descricao)
{
    lblCodigo->setText(codigo);
    lblDescricao->setText(descricao);
}

void TfrmRelEnt_Sai::btnAtualizaClick()
{
    // A refused filter leaves here before anything is cleared, so the lines and totals of an
    // earlier run stay as they were.
    const auto filtro = entsai::filtro(*this, *this);
    if (!filtro)
        return;
    // Lines, keys and totals are reset together. A leftover key would pair lines with the wrong
    // dates, and a leftover total would be counted twice.
    linhas.clear();
    m_chaves.clear();
    pEntradas = Money();
    pSaidas = Money();
    // The label text is the only source of the id; a text that does not convert gives 0, as
    // toLongLong does on failure.
    const qint64 idProd = TFuncGerais::So_NumerosT(lblCodigo->text()).toLongLong();
    entsai::aguarde(lblAguarde, true);
    entsai::passo(*this, QStringLiteral("Erro Select RelEnt_Sai Nf"),
                  [&](RelatoriosSql &sql)
                  {
                      for (const ItemNotaMov &i : sql.itensMovimento(idProd, filtro->ini, filtro->fim, filtro->loja))
                      {
                          // Only "0" makes an entry; another value counts as an exit. Items of 5
                          // with "0" and 2 with "1" add 5 to pEntradas and 2 to pSaidas.
                          const bool entrada = i.tpnf == u"0";
                          linhas.append({TFuncGerais::DataInvToStr(i.dtdg),
                                         entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"), i.cnpj, i.nota,
                                         TFuncGerais::DataInvToStr(i.recebimento), entsai::numeroLocal(i.qtd),
                                         TFuncGerais::DataInvToStr(i.dtdg)});
                          // The key stays in its yymmdd form because it sorts correctly as text:
                          // "240502" comes before "240601".
                          m_chaves << i.dtdg;
                          (entrada ? pEntradas : pSaidas) += i.qtd;
                      }
                  });
    entsai::aguarde(lblAguarde, true);
    entsai::passo(*this, QStringLiteral("Erro Select RelEnt_Sai Ve"),
                  [&](RelatoriosSql &sql)
                  {
                      for (const VendaMov &v : sql.vendasMovimento(idProd, filtro->ini, filtro->fim, filtro->loja))
                      {
                          // Sales have no CNPJ, note or receipt date, but the empty cells must be
                          // kept: the template finds cells by position, and the quantity has to
                          // remain the sixth.
                          linhas.append({TFuncGerais::DataInvToStr(v.datVend), QStringLiteral("Saída PDV"), QString(),
                                         QString(), QString(), entsai::numeroLocal(v.qtd),
                                         TFuncGerais::DataInvToStr(v.datAtu)});
                          m_chaves << v.datVend;
                          // Sales go into the same total as the issued notes.
                          pSaidas += v.qtd;
                      }
                  });
    entsai::aguarde(lblAguarde, false);
    exportaXLS();
    close();
}

void TfrmRelEnt_Sai::exportaXLS()
{
    const QString nome = QStringLiteral("Rel_EntSai2.fr3");
    const QString caminho = caminhoModelo(nome, true);
    // by date, not by the dd/mm/yy text (which puts 01/06 before 02/05); a day's notes before its sales
    QList<int> ordem(linhas.size());
    // Positions are sorted instead of lines because the keys live in a separate list. Keys 240503,
    // 240501, 240503 give the order 1, 0, 2, so equal dates keep their collected order.
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return m_chaves[a] < m_chaves[b]; });
    QList<QStringList> ordenadas;
    for (int i : ordem)
        ordenadas << linhas[i];
    // From here on m_chaves, still in collected order, no longer matches linhas. A new export
    // needs both lists filled again first.
    linhas = ordenadas;
    listaRegistros.clear();
    for (const QStringList &l : std::as_const(linhas))
        listaRegistros << QStringLiteral(" | ") + l.join(QStringLiteral(" | "));
    // The dataset holds no data of its own, only this count; the record number it reaches is used
    // as an index into listaRegistros.
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxReport1.printOptions.showDialog = false;
    frxReport1.printOptions.copies = 1;
    const auto totais = [this](report::Report &rel)
    {
        rel.setVariable(QStringLiteral("entradas"), br::formatFloat(QStringLiteral("#,##0.00"), pEntradas));
        rel.setVariable(QStringLiteral("saidas"), br::formatFloat(QStringLiteral("#,##0.00"), pSaidas));
    };
    if (preparaModelo(frxReport1, caminho, totais))
        frxReport1.showPreview(this);
}

void TfrmRelEnt_Sai::avisa(const QString &texto)
{
    Mensagem(texto, QStringLiteral("Impressão de grade produtos"));
}

// Answers the report's requests for values. A name that is not an element, a cell number outside 1
// to 7 or a record outside the list gives nullopt, meaning that no value is supplied here.
std::optional<QVariant> TfrmRelEnt_Sai::frxReport1GetValue(const QString &VarName)
{
    if (!VarName.startsWith(QStringLiteral("element"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // The seven letters of "element" are skipped: "element3" gives 3, while "element" alone fails
    // to convert and is turned down below.
    const int n = VarName.mid(7).toInt(&ok);
    const int rec = frxUserDataSet1.RecNo();
    if (!ok || n < 1 || n > 7 || rec < 0 || rec >= listaRegistros.size())
        return std::nullopt;
    // the record's text from its third character, cut at each " | ": the first value keeps one blank
    const QStringList partes = (listaRegistros[rec].mid(2) + QStringLiteral(" | ")).split(QStringLiteral(" | "));
    // Template numbers start at 1 and list positions at 0. For " | 01/06/24 | Entrada | ..."
    // element1 is " 01/06/24" with its blank and element2 is "Entrada". A cell containing " | "
    // itself would shift those after it.
    return partes.value(n - 1);
}
