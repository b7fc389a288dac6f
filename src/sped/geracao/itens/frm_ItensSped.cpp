/*
 * Takes a bill typed by hand (energy, freight, telecom, gas, water, rent or service) in two
 * stages, header and then item. Enter in a field runs that field's check or lookup;
 * ColorButton1Click runs the header checks together and, when they pass, opens the item fields and
 * carries the header amounts into them. Most lookups go through leTabela, which connects, shows
 * the wait label and reports failures. What they find for later steps stays in pLoja, p_custunit
 * and the Public_ members.
 */
#include "sped/geracao/itens/frm_ItensSped.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "sped/geracao/itens/ItensSpedComum.h"
#include "sped/geracao/itens/dados/ItensSpedSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using receipt::dataDe;
using receipt::digitos;
using receipt::textoValor;
using receipt::truncaCentavos;
using receipt::valorDe;
using receipt::manual::NotaEntradaSql;
using sped::geracao::ItensSpedSql;

namespace itens = sped::geracao::itens;

// The row's position is the typed number less one: 06 picks index 5, Água, with model 29 and
// register C500. The prompt in edt_TipoNotaKeyPress lists the types in this same order, so rows
// cannot be moved without changing it too.
const QList<TfrmItensSped::TipoConta> &TfrmItensSped::TiposConta()
{
    static const QList<TipoConta> tipos = {{"Energia Elétrica", "06", "06", "C500"},
                                           {"Transporte/Frete", "07", "07", "D100"},
                                           {"Comunicações", "21", "21", "D500"},
                                           {"TeleComunicações", "22", "22", "D500"},
                                           {"Gás", "28", "28", "C500"},
                                           {"Água", "29", "29", "C500"},
                                           {"Aluguel Imóveis", "05", "01", "F100"},
                                           {"Nota de Serviço", "03", "01", "A100"}};
    return tipos;
}

TfrmItensSped::TfrmItensSped(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    conecta();
}

TfrmItensSped::~TfrmItensSped() = default;

// Created at the first read and kept for later ones. The calls here sit inside the lambdas given
// to leTabela, which run only after janelas::conecta has succeeded.
NotaEntradaSql &TfrmItensSped::leituras()
{
    if (!m_leituras)
        m_leituras = std::make_unique<NotaEntradaSql>(TFormBase::meios().banco.conexao());
    return *m_leituras;
}

ItensSpedSql &TfrmItensSped::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<ItensSpedSql>(TFormBase::meios().banco.conexao());
    return *m_dados;
}

void TfrmItensSped::conecta()
{
    // Picking the same store again fires only activated, a change made by code fires only
    // currentIndexChanged, and a change by the user fires both. The handler just copies the
    // store's prefix, so a second run sets the same value.
    connect(cb_Loja, &QComboBox::activated, this, [this] { cb_LojaChange(); });
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, [this] { cb_LojaChange(); });
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmItensSped::btnConsultaClick);
    OnKeyPress(edt_CnpjFab, &TfrmItensSped::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmItensSped::edt_CnpjFabKeyUp);
    OnExit(edt_Nota, &TFormBase::RotZer);
    OnKeyPress(edt_Serie, &TfrmItensSped::edt_SerieKeyPress);
    OnKeyPress(edt_TipoNota, &TfrmItensSped::edt_TipoNotaKeyPress);
    for (QLineEdit *e : {edt_Emissao, edt_Recebimento, edt_Competencia})
        OnKeyPress(e, &TfrmItensSped::edt_EmissaoKeyPress);
    OnKeyPress(cmb_Pg, &TfrmItensSped::cmb_PgKeyPress);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmItensSped::ColorButton1Click);

    connect(Btn_ConsProd, &QToolButton::clicked, this, &TfrmItensSped::Btn_ConsProdClick);
    OnKeyPress(edt_IdProd, &TfrmItensSped::edt_IdProdKeyPress);
    OnKeyDown(edt_IdProd, &TfrmItensSped::edt_IdProdKeyUp);
    OnKeyPress(edt_Origem, &TfrmItensSped::edt_OrigemKeyPress);
    OnKeyPress(edt_Cst, &TfrmItensSped::edt_CstKeyPress);
    OnKeyPress(edt_Cfop, &TfrmItensSped::edt_CfopKeyPress);
    OnKeyPress(edt_Ncm, &TfrmItensSped::edt_NcmKeyPress);
    // One handler serves the three fields and tells them apart by Sender, because Enter calculates
    // something different in each.
    for (QLineEdit *e : {edt_TotItem, edt_perpis, edt_percofins})
        OnKeyPress(e, &TfrmItensSped::edt_TotItemKeyPress);
    for (QLineEdit *e : {edt_Qtde, edt_Outros, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_ValorPis,
                         edt_valorcofins, edt_IPI, edt_vlIPI})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    connect(cmb_CstPisCof, &QComboBox::currentIndexChanged, this, [this] { cmb_CstPisCofChange(); });
    connect(Cmb_CstIpi, &QComboBox::currentIndexChanged, this, [this] { Cmb_CstIpiChange(); });
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmItensSped::ColorButton2Click);
}

void TfrmItensSped::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmItensSped::FormShow()
{
    Public_Unidade.clear();
    // One blank is shorter than the three characters Testa_Cnpj asks for, so it counts as no cost
    // centre until a supplier is read.
    Public_Desp = itens::Branco;
    {
        // The first item added to an empty combo becomes the current one. Without the blocker that
        // would run cb_LojaChange and set pLoja to a store nobody chose.
        const QSignalBlocker bloqueio(cb_Loja);
        cb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cb_Loja->addItem(sessao().lojasRede[i]);
        cb_Loja->setCurrentIndex(-1);
    }
    cmb_Regime->setCurrentIndex(-1);
    cmb_Pg->setCurrentIndex(0);
    {
        // These defaults must not run the change handlers, which zero amounts and move the focus.
        const QSignalBlocker b1(cmb_CstPisCof), b2(Cmb_CstIpi);
        cmb_CstPisCof->setCurrentIndex(0);
        Cmb_CstIpi->setCurrentIndex(3);
    }
    Carrega_Combo();
    // The item fields stay closed until the header passes. Habilita2 opens most of them; the
    // service and ISS fields wait for ColorButton1Click, which opens them for type 08 only.
    for (QWidget *w :
         std::initializer_list<QWidget *>{edt_IdProd, Btn_ConsProd, edt_Qtde, edt_TotItem, edt_Outros, edt_PerIcms,
                                          edt_RedBc, edt_VlIcms, edt_Cst, cmb_Servico, edt_Iss})
        w->setEnabled(false);
    lbl_Aguarde->hide();
    // Entry 0 of the list is not offered in the combo, so a size of 2 means a single store, which
    // is then chosen for the user.
    if (sessao().lojasRede.size() == 2)
    {
        cb_Loja->setCurrentIndex(0);
        pLoja = cb_Loja->currentText().left(2);
        edt_CnpjFab->setFocus();
    }
}

void TfrmItensSped::FormClose()
{
    TFormBase::meios().banco.Desconecta();
}

// Runs one read with the wait label shown and returns what the lambda returned. False can mean
// nothing found, no connection or a database error. A caller that must tell these apart sets a
// flag inside its lambda, as TestaNota does.
bool TfrmItensSped::leTabela(const QString &tag, const std::function<bool()> &leitura)
{
    lbl_Aguarde->show();
    bool achou = false;
    bool conectou = true;
    // The label is hidden here as well, because the early return after a database error skips the
    // hide further down.
    const auto falha = [this, &tag](const db::DbError &) -> janelas::Falha
    {
        lbl_Aguarde->hide();
        return {.local = QStringLiteral("Erro Select frm_ItensSped, ") + tag,
                .texto =
                    QStringLiteral("Erro de Leitura ") + tag + QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                .titulo = QStringLiteral("Erro Lendo Tabela")};
    };
    const bool rodou = janelas::passoBancoPorErro(this, falha,
                                                  [&]
                                                  {
                                                      // A refused connection only leaves the lambda;
                                                      // conectou carries the fact out, so that the message
                                                      // is shown after the step has ended and the label is
                                                      // hidden.
                                                      if (!(conectou = janelas::conecta(this)))
                                                          return;
                                                      achou = leitura();
                                                  });
    if (!rodou)
        return false;
    lbl_Aguarde->hide();
    if (!conectou)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), QStringLiteral("Erro Lendo Tabela"));
        return false;
    }
    return achou;
}

void TfrmItensSped::Carrega_Combo()
{
    cmb_Servico->clear();
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return;
    }
    janelas::passoBanco(this,
                        {.local = {},
                         .texto = QStringLiteral("Erro de Leitura, 2: %1"),
                         .titulo = QStringLiteral("Erro Carregando Tabela Servicos"),
                         .registra = false,
                         .desconecta = false},
                        [this] { cmb_Servico->addItems(sql().servicos()); });
    // Filling the combo selects its first entry. Going back to -1 lets Validacoes see that no
    // service has been chosen.
    cmb_Servico->setCurrentIndex(-1);
}

// The parts are joined without a separator and straight from the fields, so the key matches a
// stored one only when the fields are already in their padded form. TestaNota pads the series
// before calling this.
QString TfrmItensSped::chaveNota() const
{
    return fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
}

bool TfrmItensSped::regimeNormal() const
{
    return cmb_Regime->currentIndex() == itens::Normal;
}

void TfrmItensSped::cb_LojaChange()
{
    // Index -1 leaves pLoja as it was; otherwise the first two characters of the line are the
    // store's code.
    if (cb_Loja->currentIndex() >= 0)
        pLoja = cb_Loja->currentText().left(2);
}

// ---- Header

bool TfrmItensSped::Testa_Cnpj(const QString &cnpj)
{
    // Cleared before the read, so that a supplier who is not found does not leave the state and
    // registration of the one before.
    Public_cUF.clear();
    Public_Ie.clear();
    // The digits, filled with zeros to 14, go back into the field because chaveNota later reads
    // the issuer from there. An 11-digit number gains three zeros in front.
    const QString codigo = TFuncGerais::completaZerosEsquerda(So_Numeros(cnpj), 14);
    edt_CnpjFab->setText(codigo);
    std::optional<receipt::manual::Fornecedor> f;
    const bool achou =
        leTabela(QStringLiteral("Fornec"), [&] { return (f = leituras().fornecedor(codigo)).has_value(); });
    if (achou)
    {
        edt_RazaoFab->setText(f->razaoSocial);
        // A stored value outside the list leaves the regime unselected: 2 selects Normal, while 3
        // or a negative number gives -1.
        cmb_Regime->setCurrentIndex(f->crt >= 0 && f->crt <= itens::Normal ? f->crt : -1);
        Public_cUF = f->estado;
        Public_Ie = f->inscricao;
        Public_Desp = f->despesa;
    }
    else
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
    // A missing cost centre only warns; the result depends on the supplier alone.
    if (Public_Desp.size() < 3)
        Mensagem(itens::MsgCentroCusto, itens::TituloCentroCusto);
    return achou;
}

void TfrmItensSped::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13) && !Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
}

void TfrmItensSped::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmItensSped::btnConsultaClick()
{
    // Only the number and the name come from the search window. Regime, state, registration and
    // cost centre are read by Testa_Cnpj, which is why the focus returns to the field where Enter
    // runs it.
    TfrmConsFornec consulta(this, meios());
    ui::execModal(&consulta);
    edt_CnpjFab->setText(consulta.edtCnpjCpf->text());
    edt_RazaoFab->setText(consulta.edtRazaoSocial->text());
    edt_CnpjFab->setFocus();
}

// True means the bill must not go on, either because it is stored already or because the read
// failed. The series is padded to three characters before the key is built, since chaveNota takes
// it from the field.
bool TfrmItensSped::TestaNota()
{
    edt_Serie->setText(TFuncGerais::ZeroEsquerda(edt_Serie->text(), 3));
    std::optional<receipt::manual::NotaGravada> n;
    const QString chave = chaveNota();
    // a read that failed (its message shown) proves no absence: the save stops as for a stored note
    bool falhou = true;
    if (!leTabela(QStringLiteral("Nota"),
                  [&]
                  {
                      n = leituras().nota(chave);
                      falhou = false;
                      return n.has_value();
                  }))
        return falhou;
    // n holds a value here: leTabela returns true only through the lambda's has_value.
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + br::formatDate(TFuncGerais::Car_Dat(n->dtdg)),
             QStringLiteral("Acesso ao Banco Notas"));
    edt_Serie->clear();
    edt_Serie->setFocus();
    return true;
}

void TfrmItensSped::edt_SerieKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        TestaNota();
}

void TfrmItensSped::edt_TipoNotaKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // Each new type starts with the service fields closed and empty, so a service chosen under
    // type 08 does not linger when the type changes.
    cmb_Servico->setEnabled(false);
    edt_Iss->setEnabled(false);
    cmb_Servico->setCurrentIndex(-1);
    edt_Iss->clear();
    QString tipo = digitos(edt_TipoNota->text());
    if (tipo.isEmpty())
        tipo = QStringLiteral("0");
    // A typed 6 becomes 06; an empty field becomes 00, which the range test below refuses.
    tipo = tipo.rightJustified(2, u'0');
    edt_Modelo->setText(tipo);
    edt_TipoNota->setText(tipo);
    // The length test is needed because the comparison is on text: 012 lies between 01 and 08, yet
    // would index row 11 of a list of eight.
    if (tipo.size() == 2 && tipo >= u"01" && tipo <= u"08")
    {
        const TipoConta &t = TiposConta()[tipo.toInt() - 1];
        edt_DescNota->setText(t.descricao);
        edt_Codigo->setText(t.codigo);
        edt_ModeloSped->setText(t.modelo);
        edt_Modelo->setText(t.modelo);
        edt_Registro->setText(t.registro);
        return;
    }
    Mensagem(QStringLiteral("1-Energia 2-Transp 3-Comunic 4-TeleComun 5-Gás 6-Água 7-aluguel 8-Serviço"),
             itens::TituloTipo);
    // The fallback is only a suggestion. It needs another Enter to become 01 and fill the display
    // fields, without which Validacoes refuses the bill.
    edt_TipoNota->setText(QStringLiteral("1"));
    edt_TipoNota->setFocus();
}

void TfrmItensSped::edt_EmissaoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        regraData(e);
}

void TfrmItensSped::regraData(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
    // Short text is refused before it is parsed. An empty field passes this test but fails as an
    // invalid date below, so it gets the same message.
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(itens::MsgData, itens::TituloData);
        campo->clear();
        return;
    }
    // Separators are dropped, so 15/03/24 and 150324 both give six digits and become 15032024. A
    // two-digit year is thus read as 20xx, while eight digits are used as they stand.
    QString d = digitos(texto);
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data =
        QDate::fromString(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
    {
        Mensagem(itens::MsgData, itens::TituloData);
        campo->clear();
        return;
    }
    campo->setText(br::formatDate(data));
    // From here on the checks only warn and the date stays in the field. It is Validacoes that
    // refuses a receipt earlier than the issue.
    const QDate limite = relogio::hoje().addDays(-31);
    if (campo == edt_Emissao && data < limite)
        Mensagem(QStringLiteral("ATENÇÃO: Emissão Anterior a 30 Dias, CUIDADO"),
                 QStringLiteral("Data de Emissão Anterior a 30 Dias"));
    if (campo != edt_Recebimento)
        return;
    if (data < limite)
        Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a 30 Dias, CUIDADO"),
                 QStringLiteral("Data de Recebimento Anterior a 30 Dias"));
    const QDate emissao = dataDe(edt_Emissao->text());
    if (emissao.isValid() && data < emissao)
        Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a Emissão, CUIDADO"),
                 QStringLiteral("Data de Recebimento Anterior a Emissão"));
}

// Any key in the combo, not just Enter, opens the instalment window with the header as typed so
// far. The earlier instalments are dropped first, so pMatriz_Parc holds only what the latest visit
// left; if that is nothing, Validacoes refuses the bill.
void TfrmItensSped::cmb_PgKeyPress(QObject *, QChar &)
{
    lbl_Aguarde->show();
    pMatriz_Parc.clear();
    TfrmParcelamento d(this, meios());
    d.recebeNota({.loja = cb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()});
    ui::execModal(&d);
    const QList<TfrmParcelamento::Linha> linhas = d.Linhas();
    for (const TfrmParcelamento::Linha &l : linhas)
        pMatriz_Parc.append({l.parcela.trimmed(), TFuncGerais::Dat_Car(dataDe(l.vencimento)), l.valor.trimmed()});
    edt_Vencto->setText(linhas.isEmpty() ? QString() : linhas.first().vencimento);
    // A negative condition is stored as 1.
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    lbl_Aguarde->hide();
}

// Checks the header from top to bottom and stops at the first refusal, with a message and the
// focus on the field to correct. The tests on the typed fields come first, so the supplier and the
// note are read only once number, total and dates are usable. A service bill without an activity
// and instalments below the total only produce messages.
bool TfrmItensSped::Validacoes()
{
    const auto falha = [this](const QString &texto, QWidget *foco, const QString &titulo = itens::TituloValidacao)
    {
        Mensagem(texto, titulo);
        foco->setFocus();
        return false;
    };
    if (valorDe(edt_Nota) <= Money())
        return falha(QStringLiteral("Digite o Número da Nota"), edt_Nota);
    if (edt_TipoNota->text() == u"08" && cmb_Servico->currentIndex() < 0)
        Mensagem(QStringLiteral("Seleciona a Atividade do Emitente"), itens::TituloValidacao);
    const Money total = valorDe(edt_TotalNota);
    if (total <= Money())
        return falha(QStringLiteral("Digite o Valor Total da Nota"), edt_TotalNota);
    // Charges and ICMS base together must fit in the total: a total of 100 with charges of 10 and
    // a base of 95 is refused, since 105 exceeds it.
    if (total < valorDe(edt_Encargos) + valorDe(edt_BaseIcms))
        return falha(QStringLiteral("Digite o Valor Total da Nota Corretamente"), edt_TotalNota);
    if (edt_Recebimento->text().size() < 8 || edt_Emissao->text().size() < 8)
        return falha(QStringLiteral("Digite Corretamente Recebimento e Emissão"), edt_Recebimento);
    const QDate emissao = dataDe(edt_Emissao->text());
    const QDate recebimento = dataDe(edt_Recebimento->text());
    // eight characters that are no date are refused here too
    if (!emissao.isValid() || !recebimento.isValid())
        return falha(QStringLiteral("Digite Corretamente Recebimento e Emissão"), edt_Recebimento);
    if (recebimento < emissao)
        return falha(QStringLiteral("Recebimento Anterior a Emissão ?"), edt_Recebimento);

    // Testa_Cnpj sets the regime from the supplier's record. The user's own choice is kept here
    // and put back afterwards, so validating does not undo it.
    const int regime = cmb_Regime->currentIndex();
    const bool fornecedor = Testa_Cnpj(edt_CnpjFab->text());
    cmb_Regime->setCurrentIndex(regime);
    if (!fornecedor)
    {
        edt_CnpjFab->setFocus();
        return false;
    }
    // Comes after Testa_Cnpj because the note's key uses the supplier number as that method left
    // it in the field.
    if (TestaNota())
        return false;

    const Money base = valorDe(edt_BaseIcms), icms = valorDe(edt_ValIcms);
    // Both ICMS tests run before the return, so the user may see two messages: a base of 0 with
    // ICMS of 5 fails both.
    bool icmsOk = true;
    if (icms > base)
    {
        Mensagem(QStringLiteral("Valor ICMS não pode Ser Maior que Base ICMS"), QStringLiteral("Validação ICMS"));
        icmsOk = false;
    }
    if ((base > Money() && icms.isZero()) || (base.isZero() && icms > Money()))
    {
        Mensagem(QStringLiteral("Valores Incoerentes ICMS"), QStringLiteral("Validação ICMS"));
        icmsOk = false;
    }
    if (!icmsOk)
    {
        edt_BaseIcms->setFocus();
        return false;
    }

    // only the eight bill types pass, with the display fields their Enter filled
    const QString tipo = edt_TipoNota->text();
    const bool tipoValido = tipo.size() == 2 && tipo >= u"01" && tipo <= u"08";
    const TipoConta *t = tipoValido ? &TiposConta()[tipo.toInt() - 1] : nullptr;
    // Comparing the display fields catches a type retyped without Enter: 02 typed over a confirmed
    // 01 still shows model 06 where row 02 has 07.
    if (!t || edt_Modelo->text() != t->modelo || edt_Registro->text() != t->registro ||
        edt_DescNota->text() != t->descricao)
        return falha(QStringLiteral("Informe Corretamente o Modelo, 1 a 8"), edt_TipoNota, itens::TituloTipo);
    edt_ChaveNF->clear();

    Money soma;
    for (const Parcela &p : pMatriz_Parc)
        soma += valorDe(p.valor);
    if (pMatriz_Parc.isEmpty() || soma.isZero())
        return falha(QStringLiteral("É necessário informar os Dados Financeiros da Nota"), cmb_Pg,
                     itens::TituloParcelas);
    // Instalments may fall short of the total but not exceed it. For a total of 100, a sum of 110
    // is refused, while 90 passes with the notice that the difference counts as a discount.
    if (soma > total)
        return falha(QStringLiteral("Valor das Parcelas Superior ao Total da Nota"), cmb_Pg, itens::TituloParcelas);
    if (total > soma)
    {
        Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"), itens::TituloParcelas);
        Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"), itens::TituloParcelas);
    }
    return true;
}

void TfrmItensSped::Habilita2()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{edt_IdProd, Btn_ConsProd, edt_Qtde, edt_TotItem, edt_Outros, edt_Bicms,
                                          edt_PerIcms, edt_RedBc, edt_VlIcms, edt_Cfop, edt_Origem, edt_Cst})
        w->setEnabled(true);
}

void TfrmItensSped::ColorButton1Click()
{
    // The permission is tested before any lookup, on the code that cb_LojaChange took from the
    // store's line.
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    const QString linha = cb_Loja->currentText();
    const int barra = int(linha.indexOf(u'|'));
    // Skips the bar and the character after it, then takes two characters. In a line such as "01 |
    // SP" the bar is at 3, so mid(5, 2) gives SP; without a bar the state stays empty.
    Public_UF_Loja = barra < 0 ? QString() : linha.mid(barra + 2, 2);
    if (!Validacoes())
        return;
    if (cmb_Regime->currentIndex() == itens::SimplesSublimite || cmb_Regime->currentIndex() == itens::Normal)
    {
        lbl_Cst->setText(QStringLiteral("  CST"));
        // The field length follows the code in use, as in the lists of ItensSpedComum.h: two
        // characters for CST, three for CSOSN.
        setMaxLength(edt_Cst, 2);
    }
    else
    {
        Mensagem(QStringLiteral("ATENÇÃO: Simples, informe o CSOSN em vez de CST"),
                 QStringLiteral("Regime Tributário"));
        lbl_Cst->setText(QStringLiteral("CsoSn"));
        setMaxLength(edt_Cst, 3);
    }
    Habilita2();
    // The bill becomes a single item worth the total less the charges, and the charges go to their
    // own field: 100 with charges of 10 gives 90 and 10. ICMS base and value are carried over
    // unchanged.
    edt_TotItem->setText(textoValor(valorDe(edt_TotalNota) - valorDe(edt_Encargos)));
    edt_Outros->setText(edt_Encargos->text());
    edt_Bicms->setText(edt_BaseIcms->text());
    edt_VlIcms->setText(edt_ValIcms->text());
    // The store is locked once the header is accepted, because LeProduto reads the product's cost
    // for pLoja.
    cb_Loja->setEnabled(false);
    const bool servico = edt_TipoNota->text() == u"08";
    cmb_Servico->setEnabled(servico);
    edt_Iss->setEnabled(servico);
    if (servico)
        cmb_Servico->setFocus();
    else
        edt_IdProd->setFocus();
}

// ---- Item

bool TfrmItensSped::LeProduto(const QString &id, const QString &operacao)
{
    QString codigo = digitos(id);
    // Text without digits is looked up as id 0, so the number conversion below always gets digits.
    if (codigo.isEmpty())
        codigo = QStringLiteral("0");
    std::optional<sped::geracao::ProdutoConta> p;
    if (!leTabela(QStringLiteral("Produtos"),
                  [&] { return (p = sql().produto(codigo.toLongLong(), pLoja.toInt())).has_value(); }))
    {
        Mensagem(QStringLiteral("Produto não Cadastrado"), QStringLiteral("Acesso ao Banco Produtos"));
        edt_IdProd->setFocus();
        return false;
    }
    edt_DescProd->setText(p->descricao);
    // Any operation other than "1" only shows the description and leaves CFOP, NCM, unit, cost and
    // CST as they were.
    if (operacao != u"1")
        return true;
    edt_Cfop->setText(p->cfop);
    edt_Ncm->setText(p->ncm);
    Public_Unidade = p->unidade;
    p_custunit = p->custUnit;
    std::optional<receipt::manual::PerfilFiscal> perfil;
    if (!leTabela(QStringLiteral("Perfil_Fiscal"),
                  [&] { return (perfil = leituras().perfil(p->perfilFiscal)).has_value(); }))
    {
        Mensagem(QStringLiteral("Não Conseguimos Acessar o Perfil Fiscal"),
                 QStringLiteral("Acesso ao Banco Perfil Fiscal"));
        edt_IdProd->setFocus();
        // A missing fiscal profile still returns true, because the product itself was found; just
        // the CST is left unfilled.
        return true;
    }
    edt_Cst->setText(perfil->cst);
    return true;
}

void TfrmItensSped::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

void TfrmItensSped::edt_IdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        Btn_ConsProdClick();
}

void TfrmItensSped::Btn_ConsProdClick()
{
    const ProdutoConsultado escolhido = consultaProduto(this, meios());
    // Without a chosen product the fields keep their content. With one, only id and description
    // are filled; the fiscal data comes when Enter in the id field runs LeProduto.
    if (escolhido.id <= 0)
        return;
    edt_IdProd->setText(QString::number(escolhido.id));
    edt_DescProd->setText(escolhido.descricao);
}

bool TfrmItensSped::Verifica_Origem(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_Origem->setText(c);
    edt_DescOrigem->clear();
    // This test also guards the index below: c holds digits only, so one character of at most 8
    // gives a position from 0 to 8.
    if (!itens::origemValida(c))
    {
        Mensagem(itens::MsgOrigem, itens::TituloOrigem);
        return false;
    }
    edt_DescOrigem->setText(receipt::origens()[c.toInt()]);
    return true;
}

bool TfrmItensSped::verificaCodigo(const QString &lista, const QString &codigo, const QString &mensagem)
{
    // the code as typed, followed by "-", must occur in the list; the field shows it padded to two
    edt_Cst->setText(TFuncGerais::completaZerosEsquerda(codigo, 2));
    edt_DescCst->clear();
    // The empty code needs its own test, since a lone "-" would be found in either list.
    if (codigo.isEmpty() || !lista.contains(codigo + u'-'))
    {
        Mensagem(mensagem, itens::TituloCst);
        return false;
    }
    edt_DescCst->setText(receipt::descricaoCst(edt_Cst->text()));
    return true;
}

bool TfrmItensSped::Verifica_Cst(const QString &codigo)
{
    return verificaCodigo(itens::ListaCst, codigo, itens::MsgCst);
}

bool TfrmItensSped::Verifica_CsoSn(const QString &codigo)
{
    return verificaCodigo(itens::ListaCsoSn, codigo, itens::MsgCsoSn);
}

bool TfrmItensSped::Verifica_Cfop(const QString &cfop)
{
    // Cleared first, so an unknown CFOP does not keep the description of the previous one.
    edt_DescCfop->clear();
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (d = leituras().cfop(cfop)).has_value(); }))
    {
        Mensagem(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"));
        return false;
    }
    edt_DescCfop->setText(*d);
    return true;
}

bool TfrmItensSped::Verifica_NCM(const QString &ncm)
{
    // The padded code goes back into the field and is the one looked up: 1012100 becomes 01012100.
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(ncm), 8);
    edt_Ncm->setText(c);
    edt_DescNCM->clear();
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("NCM"), [&] { return (d = leituras().ncm(c)).has_value(); }))
    {
        Mensagem(QStringLiteral("NCM não Consta em Nosso Banco, tenha Cautela"), QStringLiteral("Acesso ao Banco NCM"));
        return false;
    }
    edt_DescNCM->setText(*d);
    return true;
}

void TfrmItensSped::edt_OrigemKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_Origem(edt_Origem->text());
}

void TfrmItensSped::edt_CstKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (regimeNormal())
        Verifica_Cst(edt_Cst->text());
    else
        Verifica_CsoSn(edt_Cst->text());
}

void TfrmItensSped::edt_CfopKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    Verifica_Cfop(edt_Cfop->text());
    // Outgoing operations have CFOPs starting with 5 or higher, and that is how the issuer's note
    // shows them. A lower or empty code only brings this reminder and stays in the field.
    if (edt_Cfop->text().left(1) < QStringLiteral("5"))
        Mensagem(QStringLiteral("Digite o Cfop como Está na Nota"), QStringLiteral("Entrada NFe"));
}

void TfrmItensSped::edt_NcmKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_NCM(edt_Ncm->text());
}

// Enter calculates and every other key is filtered. In edt_TotItem Enter gives the unit value; in
// the two rate fields it gives the PIS or COFINS amount on the item total. Setting Key to a null
// character drops the keystroke.
void TfrmItensSped::edt_TotItemKeyPress(QObject *Sender, QChar &Key)
{
    auto *campo = qobject_cast<QLineEdit *>(Sender);
    if (!campo)
        return;
    if (Key == QChar(13))
    {
        Key = QChar();
        const Money total = valorDe(edt_TotItem);
        if (campo == edt_TotItem)
        {
            const Money quantidade = valorDe(edt_Qtde);
            // no unit value without units: the division has nothing to divide by
            if (quantidade <= Money())
            {
                edt_VlUnit->clear();
                Mensagem(itens::MsgQuantidade, itens::TituloItem);
                edt_Qtde->setFocus();
                return;
            }
            // The unit value is cut to cents, not rounded: 200 over 3 units gives 66.66.
            edt_VlUnit->setText(textoValor(truncaCentavos(total / quantidade)));
            return;
        }
        const Money taxa = valorDe(campo);
        // A rate of 1.65 on 150.00 makes 2.475, cut to 2.47. A zero or negative rate gives zero,
        // so the amount field is overwritten in that case too.
        const Money valor = taxa > Money() ? truncaCentavos(total * taxa / Money(100)) : Money();
        (campo == edt_perpis ? edt_ValorPis : edt_valorcofins)->setText(textoValor(valor));
        return;
    }
    const bool digito = Key >= u'0' && Key <= u'9';
    if (!(digito || Key == QChar(8) || Key == u',' || Key == u'.'))
    {
        Key = QChar();
        return;
    }
    // The point is turned into a comma before the test below, so it cannot slip in as a second
    // separator.
    if (Key == u'.')
        Key = u',';
    const QString texto = campo->text();
    const qsizetype virgula = texto.indexOf(u',');
    // At most one comma and two decimals: 12,3 still takes a digit, 12,34 takes none.
    if ((Key == u',' && virgula >= 0) || (digito && virgula >= 0 && texto.size() - virgula - 1 >= 2))
        Key = QChar();
}

void TfrmItensSped::cmb_CstPisCofChange()
{
    // The comparison is on the first two characters as text. Codes up to 03, and an empty entry,
    // keep the typed amounts; higher ones zero rates and values of both taxes and skip ahead to
    // the IPI code.
    if (cmb_CstPisCof->currentText().left(2) <= u"03")
        return;
    for (QLineEdit *e : {edt_perpis, edt_ValorPis, edt_percofins, edt_valorcofins})
        e->setText(QStringLiteral("0.00"));
    Cmb_CstIpi->setFocus();
}

void TfrmItensSped::Cmb_CstIpiChange()
{
    const QString codigo = Cmb_CstIpi->currentText().left(2);
    // Only codes 50 and 99 keep the IPI rate and value. Any other choice zeroes both and moves on
    // to the button, as there is nothing left to type for this tax.
    if (codigo == u"50" || codigo == u"99")
        return;
    edt_IPI->setText(QStringLiteral("0.00"));
    edt_vlIPI->setText(QStringLiteral("0.00"));
    ColorButton2->setFocus();
}

// ---- Saving
