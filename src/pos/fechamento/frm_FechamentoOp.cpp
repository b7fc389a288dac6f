/*
 * Runs the first step of an operator's closing. Enter in the terminal field loads the store's
 * operators; the query then validates the form, refuses a closed day, checks the day's files
 * against one another and fills the tender and cash-event grids. The query leaves its results in
 * Reg_Fin, Reg_FinAn, pIddaLoja and m_pdv, which btnProssegueClick packs for the next window, so
 * that button starts disabled and is enabled at the query's end. vetIdOperador runs parallel to
 * the operator combo box: the same index must mean the same operator in both.
 */
#include "pos/fechamento/frm_FechamentoOp.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/fechamento/dados/FechamentoSql.h"
#include "pos/fechamento/frm_FechamentoOp2.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QBoxLayout>
#include <QScopeGuard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Copies the ".Arq" cash events to the ".Log" name through a temporary name, so a failed copy leaves no
// half-written ".Log" behind.
bool copiaArq(const QString &pasta, const QString &arq, const QString &log)
{
    const QString temp = carga::junta(pasta, log + QStringLiteral(".tmp"));
    // QFile::copy does not overwrite, so a leftover from an interrupted attempt has to be removed
    // first.
    QFile::remove(temp);
    if (!QFile::copy(carga::achaArquivo(pasta, arq), temp))
        return false;
    // QFile::rename does not replace an existing file either; the caller gets here only after
    // finding no file under the final name.
    if (!QFile::rename(temp, carga::junta(pasta, log)))
    {
        QFile::remove(temp);
        return false;
    }
    return true;
}
} // namespace

TfrmFechamentoOp::TfrmFechamentoOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral(" Fechamento de Caixa por Operador"), QStringLiteral("Consulta Resumo"),
                      {{" Tipo", 50}, {" Desc_Tipo", 200}, {" Valor", 110}}, 8, parent, m)
{
    setObjectName(QStringLiteral("frmFechamentoOp"));
    cbOperador = new QComboBox(this);
    cbOperador->setEnabled(false);
    edtTotalDinheiro = new QLineEdit(this);
    setMaxLength(edtTotalDinheiro, 9);
    edtTotalDinheiro->setAlignment(Qt::AlignRight);
    m_campos->addWidget(new QLabel(QStringLiteral("Operador"), this), 2, 0);
    m_campos->addWidget(cbOperador, 2, 1);
    m_campos->addWidget(new QLabel(QStringLiteral("Valor Apurado em Dinheiro"), this), 2, 2);
    m_campos->addWidget(edtTotalDinheiro, 2, 3);

    StringFlash = new StringGrid(this);
    StringFlash->setObjectName(QStringLiteral("StringFlash"));
    StringFlash->setColCount(5);
    StringFlash->setRowCount(10);
    janelas::montaTitulos(StringFlash, {{" Status", 90}, {" Hora", 70}, {" Função", 300}, {" Tipo", 70},
                                        {" Valor R$", 120}});
    StringFlash->verticalHeader()->setDefaultSectionSize(22);
    lblResumo = new QLabel(QStringLiteral("Resumo"), this);
    btnProssegue = new QPushButton(QStringLiteral("Prossegue p/ Fechamento de Operador"), this);
    btnProssegue->setEnabled(false);
    // The cast relies on the base window having a QVBoxLayout at the top, and positions 2 and 3
    // count from the items the base has already placed there. A change to the base layout has to
    // be followed here.
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    raiz->insertWidget(2, lblResumo);
    raiz->insertWidget(3, StringFlash, 1);
    auto *prossegue = new QHBoxLayout;
    prossegue->addStretch();
    prossegue->addWidget(btnProssegue);
    raiz->addLayout(prossegue);
    resize(760, 690);

    FormCreate();
    OnKeyPress(edtTotalDinheiro, &TFormBase::SoNumerosDecimais);
    connect(edt_Pdv, &QLineEdit::returnPressed, this, [this] { carregaOperadores(); });
    connect(btnProssegue, &QPushButton::clicked, this, [this] { btnProssegueClick(); });
}

TfrmFechamentoOp::~TfrmFechamentoOp() = default;

// Empties the names and the ids together before reading, so a failed read cannot leave one
// operator's name beside another's id. Both are then filled in the same loop to keep the indexes
// aligned.
void TfrmFechamentoOp::carregaOperadores()
{
    cbOperador->clear();
    vetIdOperador.clear();
    QList<fechamento::sql::Operador> operadores;
    if (!janelas::passoBanco(
            this, pos::semAcesso(QStringLiteral("Não foi Possível Acessar o Banco de Dados Operadores")),
            [&] {
                // The operators' registry numbers stores its own way, so the chosen store is
                // translated before the lookup.
                operadores =
                    fechamento::sql::operadores(m_faces.leituras, pos::idLjUsuPdv(pos::lojaEscolhida(cb_Lojas)));
            }))
        return;
    for (const fechamento::sql::Operador &o : operadores)
    {
        vetIdOperador << o.id;
        cbOperador->addItem(o.nome);
    }
    // With nothing preselected, the query's check forces the user to pick an operator.
    cbOperador->setCurrentIndex(-1);
    cbOperador->setEnabled(true);
    cbOperador->setFocus();
}

// Goes from the cheapest check to the costliest: form, database, folder, file counts, file
// contents. The lists and grids are not touched until both files have been read.
void TfrmFechamentoOp::Btc1Click()
{
    // Returns true when the query may go on, despite its name. A missing operator stops the query,
    // while a cash amount of zero or less brings just a reminder.
    const auto semOperador = [this]
    {
        // The upper bound matters because the same index is used on vetIdOperador below without
        // another check.
        if (cbOperador->currentIndex() < 0 || cbOperador->currentIndex() >= vetIdOperador.size())
        {
            Mensagem(QStringLiteral("Informe o Operador"));
            return false;
        }
        if (TFuncGerais::moneyOf(edtTotalDinheiro->text()) <= Money())
            Mensagem(QStringLiteral("Lembre-se de Informar o Valor Apurado em Dinheiro"));
        return true;
    };
    const auto f = checa({.aposData = semOperador});
    if (!f)
        return;
    pIddaLoja = f->codigo;
    m_data = f->data;
    m_pdv = f->pdv;

    // an operator and date already closed is refused before any file is read
    std::optional<fechamento::sql::Fechado> fechado;
    if (!janelas::passoBanco(
            this, pos::semAcesso(QStringLiteral("Não foi Possível Acessar o Banco de Dados"), QStringLiteral("Loja")),
            [&] {
                fechado = fechamento::sql::fechado(m_faces.leituras, vetIdOperador[cbOperador->currentIndex()].toInt(),
                                                   m_data);
            }))
        return;
    if (fechado)
    {
        const QString &d = fechado->data;
        // The closing day comes as yymmdd and is shown as dd/mm/yy by taking characters 4-5, 2-3
        // and 0-1.
        Mensagem(QStringLiteral("Movimento já Encerrado em ") + d.mid(4, 2) + u'/' + d.mid(2, 2) + u'/' + d.left(2) +
                 QStringLiteral(" p/") + fechado->usuario);
        return;
    }

    lblResumo->setText(QStringLiteral("Aguarde, por favor ..."));
    // Restores the label on whichever return ends the query, so the early exits below need no
    // cleanup of their own.
    const auto volta = qScopeGuard([this] { lblResumo->setText(QStringLiteral("Resumo")); });
    const QString operador = fechamento::operador25(cbOperador->currentText());
    const QString pasta = f->pasta();
    if (!QDir(pasta).exists())
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Movimentação da Data"));
        edt_Data->setFocus();
        return;
    }
    confere.ConfereArquivos(f->gravacao, m_data, m_pdv);
    confere.Le_XMLs(pasta, m_pdv);
    // Stops only when the flash count is below both others. With flash 10, log 12 and XML 12 the
    // query ends; with flash 10, log 12 and XML 10 it goes on, because one source agrees with the
    // flash.
    if (confere.pFl_Cp_Qt < confere.pLg_Cp_Qt && confere.pFl_Cp_Qt < confere.pXML_Cp_Qt)
    {
        Mensagem(QStringLiteral("Necessário Checar Tabelas. Chame o Programa Resumo por PDV"),
                 QStringLiteral("RESUMO PDV - Checagem"));
        return;
    }
    const QString flash = recepcao::nomeFlash(m_data, m_pdv);
    if (!carga::existe(pasta, flash))
    {
        const QString arq = QStringLiteral("Flash-") + m_data + u'-' + m_pdv + QStringLiteral(".Arq");
        // The order of the two tests matters: the copy is tried only once the ".Arq" file is known
        // to exist. After a successful copy, the read below finds the events under the usual name.
        if (!carga::existe(pasta, arq) || !copiaArq(pasta, arq, flash))
        {
            Mensagem(QStringLiteral("Não Encontramos Flash do PDV na Data"), QStringLiteral(" Localização Arquivo "));
            edt_Pdv->setFocus();
            return;
        }
    }
    bool faltou = false;
    const auto linhasFlash = fontes::leArquivo(this, pasta, flash, &faltou);
    if (!linhasFlash)
        return;
    const auto cupons = fontes::leArquivo(this, pasta, recepcao::nomeCupons(m_data, m_pdv), &faltou);
    // The flag is tested before the null result because a missing coupon file gets its own
    // message, while a null result without the flag ends the query with none from here.
    if (faltou)
    {
        Mensagem(QStringLiteral("Não Encontrei o Arquivo de Cupons na Rede Local"), QStringLiteral("Cupom"));
        return;
    }
    if (!cupons)
        return;

    Reg_Fin.clear();
    Reg_FinAn.clear();
    cbOperador->setEnabled(false);
    fechamento::leFinalizadoras(*cupons, operador, Reg_Fin, Reg_FinAn);
    // The operator and the query button are locked from here on, even when the operator turns out
    // to have no movement.
    Btc1->setEnabled(false);
    if (Reg_Fin.isEmpty())
    {
        Mensagem(QStringLiteral("Não Achei Movimento na Operadora no PDV, Data"));
        return;
    }
    // Adjusts Reg_Fin in place before the grid is built, so the total shown and the cash figure
    // compared later both start from the adjusted values.
    fechamento::descontaTroco(Reg_Fin);

    // A filtered and sorted copy for display. Reg_Fin keeps its order and its "000" entries, which
    // are left out of both the grid and the total.
    QList<fechamento::TReg_Fin> grade;
    for (const auto &r : Reg_Fin)
        if (r.INDICE != u"000")
            grade << r;
    // INDICE is compared as text, and the stable sort keeps entries of equal INDICE in the order
    // they were read.
    std::stable_sort(grade.begin(), grade.end(),
                     [](const fechamento::TReg_Fin &a, const fechamento::TReg_Fin &b) { return a.INDICE < b.INDICE; });
    limpaGrade();
    Money soma;
    for (const auto &r : grade)
    {
        acrescenta({r.INDICE, r.DESCR, fontes::mascara(r.VL_FIN)});
        soma += r.VL_FIN;
    }
    edt_Tot->setText(fontes::mascara(soma));

    Joga_Grade(*linhasFlash, operador);
    StringGrid1->setEnabled(true);
    StringFlash->setEnabled(true);
    btnProssegue->setEnabled(true);
    btnProssegue->setFocus();
}

// Shows the operator's cash events. Null bytes or a parsing error are reported, but the lines that
// were parsed are still shown.
void TfrmFechamentoOp::Joga_Grade(const QStringList &linhas, const QString &cNomeOperador)
{
    const fechamento::GradeFlash g = fechamento::jogaGrade(linhas, cNomeOperador);
    if (g.linhaNula)
    {
        const QString linha = QString::number(*g.linhaNula);
        janelas::falhou(this,
                        {.local = QStringLiteral("Erro Lendo Flash,Fechamendo"),
                         .texto = QStringLiteral("CUIDADO: Arquivo contendo Nulos. Avise ao Suporte. Linha ") + linha,
                         .titulo = {},
                         .desconecta = false},
                        QStringLiteral("Linha ") + linha);
    }
    if (!g.erro.isEmpty())
        Mensagem(QStringLiteral("CUIDADO: ") + g.erro);
    fontes::limpa(StringFlash, 10);
    QList<QStringList> linhasGrade;
    QList<fechamento::LinhaFlash::Estilo> estilos;
    for (const auto &l : g.linhas)
    {
        linhasGrade << l.celulas;
        estilos << l.estilo;
    }
    fontes::enche(StringFlash, 1, linhasGrade);
    // The grid calls this whenever it paints, long after this method has returned, so the styles
    // are captured by value. Row 0 holds the titles, hence grid row 1 uses estilos[0]; filler rows
    // beyond the list count as plain events.
    StringFlash->gridModel()->cellStyle = [estilos](int col, int row, int role) -> QVariant
    {
        if (row < 1)
            return {};
        const auto estilo = row - 1 < estilos.size() ? estilos[row - 1] : fechamento::LinhaFlash::Evento;
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(223, 248, 249) : QColor(166, 242, 245);
        if (role == Qt::FontRole && estilo != fechamento::LinhaFlash::Evento)
        {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::ForegroundRole && estilo == fechamento::LinhaFlash::Anterior)
            return QColor(0x6F, 0x00, 0x37); // 3604591 as the terminal's palette stores it (blue, green, red)
        if (role == Qt::TextAlignmentRole && col == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    };
}

// Collects the query's results into one structure, runs the next window modally and takes back the
// cash amount, which the user may have changed there.
void TfrmFechamentoOp::btnProssegueClick()
{
    const Money contado = TFuncGerais::moneyOf(edtTotalDinheiro->text());
    CaixaDoOperador caixa{.idLoja = pIddaLoja,
                          .idOperador =
                              TFuncGerais::So_NumerosT(vetIdOperador.value(cbOperador->currentIndex())).toInt(),
                          .loja = cb_Lojas->currentText(),
                          .operador = cbOperador->currentText(),
                          .data = edt_Data->text(),
                          .pdv = m_pdv,
                          .total = edt_Tot->text(),
                          .dinheiro = fontes::mascara(contado)};
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cells(1, r).trimmed().isEmpty())
            caixa.resumo << QStringList{StringGrid1->Cells(0, r), StringGrid1->Cells(1, r), StringGrid1->Cells(2, r)};
    caixa.pagamentos = Reg_FinAn;
    Money dinheiro;
    // Takes the first DINHEIRO entry. Without one the cash stays zero and the whole counted amount
    // shows as surplus.
    for (const auto &r : Reg_Fin)
        if (r.DESCR == u"DINHEIRO")
        {
            dinheiro = r.VL_FIN;
            break;
        }
    // Counted minus recorded: 150.00 against 145.50 gives 4.50, and a negative result is a
    // shortage.
    caixa.sobra = fontes::mascara(contado - dinheiro);
    TfrmFechamentoOp2 fecha(caixa, this, meios());
    ui::execModal(&fecha);
    const CaixaFechado depois = fecha.resultado();
    edtTotalDinheiro->setText(depois.dinheiro);
    // Once the day is closed the button is disabled, so the same query cannot be sent on again.
    if (depois.fechado)
        btnProssegue->setEnabled(false);
}
