/*
 * Lets a user fix the series and the last note number of one store. FormShow fills the store list
 * from the session, and Btc1Click carries the whole operation: it checks the choice and the user's
 * right to the store, normalises the two numbers, reads the store's CNPJ, looks for a later note
 * through lePosterior, asks for confirmation and writes through grava. Each step that fails stops
 * the run before anything is written. The first two characters of a list item are the store code,
 * which the display and the save both depend on.
 */
#include "invoicing/gestao/series/frm_FixaNFe.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/SeriesSql.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>

namespace
{
const QString TituloTabela = QStringLiteral("Acesso a Tabela NFe_Lojas");
const QString SemAcesso = QStringLiteral("Não foi possível Acessar a Tabela de NFe, pode ser conexão. Tente novamente, por favor");

} // namespace

TfrmFixaNFe::TfrmFixaNFe(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmFixaNFe"));
    setWindowTitle(QStringLiteral("Fixa NFe, Série e Número"));
    auto *g = new QGridLayout(this);
    lstLoja = new QListWidget(this);
    lstLoja->setObjectName(QStringLiteral("lstLoja"));
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    TFormBase::setNumbersOnly(edtSerie);
    // The limits of 3 and 9 digits match the widths Btc1Click pads to; change them together.
    TFormBase::setMaxLength(edtSerie, 3);
    edtNota = new QLineEdit(this);
    edtNota->setObjectName(QStringLiteral("edtNota"));
    TFormBase::setNumbersOnly(edtNota);
    TFormBase::setMaxLength(edtNota, 9);
    Btc1 = new QPushButton(QStringLiteral("Gravar"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    g->addWidget(janelas::rotulo(QStringLiteral("Escolha a Loja"), this), 0, 0, 1, 2);
    g->addWidget(lstLoja, 1, 0, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Série"), this), 2, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Nº da Nota"), this), 2, 1);
    g->addWidget(edtSerie, 3, 0);
    g->addWidget(edtNota, 3, 1);
    g->addWidget(Btc1, 4, 1);
    connect(Btc1, &QPushButton::clicked, this, &TfrmFixaNFe::Btc1Click);
    FormCreate();
    resize(420, 360);
}

TfrmFixaNFe::~TfrmFixaNFe() = default;

void TfrmFixaNFe::closeEvent(QCloseEvent *event)
{
    // Releases the connection before the base class handles the event.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmFixaNFe::FormShow()
{
    // Emptied first, so showing the window again doesn't list the stores twice.
    lstLoja->clear();
    // Starts at 1: entry 0 of the session's list is not offered as a store.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
    {
        const QString &l = sessao().lojasRede.at(i);
        // With "01 Centro | SP" the mark is at 9, so the code is "01", the name is the 6
        // characters from position 3 and the item reads "01-Centro". Without the mark, -1 takes
        // the rest of the text.
        const qsizetype fim = l.indexOf(QStringLiteral(" |"));
        lstLoja->addItem(l.left(2) + u'-' + l.mid(3, fim < 0 ? -1 : fim - 3));
    }
}

void TfrmFixaNFe::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

bool TfrmFixaNFe::lePosterior(const QString &loja, const QString &serie, const QString &nota, QString &posterior)
{
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::ProblemaConexao);
        return false;
    }
    // Keeps "no later note" apart from "read failed": the first is an empty optional after a
    // successful step, the second makes the step return false.
    std::optional<QString> achada;
    if (!janelas::passoBanco(
            this, {.local = QStringLiteral("Erro de Leitura 2 Numeração"), .texto = janelas::SemConexao, .titulo = {}},
            [&] { achada = gestao::SeriesSql(meios().banco.conexao()).notaPosterior(loja, serie, nota); }))
        return false;
    // Written only after a successful read; on a failure the caller's string is left untouched.
    posterior = achada.value_or(QString());
    return true;
}

bool TfrmFixaNFe::grava(const QString &loja, const QString &serie, const QString &nota, const QString &cnpj)
{
    // Shared by the two lambdas below: fixa receives its address, and the error handler reads it
    // to tell which of the two statements failed. It must be declared outside both.
    bool serieGravada = false;
    return janelas::passoBancoPorErro(
        this,
        [&](const db::DbError &e) -> janelas::Falha
        {
            // the series statement and the seed row's are told apart, as each was before they became one save
            if (!serieGravada)
                return {.local = QStringLiteral("Erro QueryExecSql 1 Lojas ") + janelas::textoErro(e),
                        .texto = QStringLiteral("Erro QueryExecSql 1 Lojas "),
                        .titulo = {},
                        .textoRegistro = QStringLiteral("QueryExecSQL")};
            return {.local = QStringLiteral("Erro Insert NFe_Lojas, INSERT"),
                    .texto = QStringLiteral("Erro de Gravação %1"),
                    .titulo = {}};
        },
        [&]
        {
            // The date and time are taken at the moment of saving, not when the window was opened
            // or the button pressed.
            gestao::SeriesSql(meios().banco.conexao())
                .fixa(loja, serie, nota, cnpj, TFuncGerais::Dat_Car(relogio::hoje()),
                      relogio::hora().toString(QStringLiteral("HH:mm:ss")), &serieGravada);
        });
}

void TfrmFixaNFe::Btc1Click()
{
    QListWidgetItem *item = lstLoja->currentItem();
    if (!item)
    {
        Mensagem(QStringLiteral("Informe a Loja"));
        lstLoja->setFocus();
        return;
    }
    // the series and numbering are the store's own: only a user of that store sets them
    const QString loja = item->text().left(2);
    if (!meios().acessos.ChecaUsuLoja(loja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja,
                 QStringLiteral("Seleção de Loja"));
        lstLoja->setFocus();
        return;
    }
    // A blank field, one without digits and "000" all convert to 0, so this single test refuses
    // them.
    if (TFuncGerais::So_NumerosT(edtSerie->text()).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Informe o Número de Série"));
        return;
    }
    if (TFuncGerais::So_NumerosT(edtNota->text()).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Informe o Número da Nota"));
        return;
    }
    // The padded form replaces what was typed, so the search and the save receive the same text:
    // series "1" becomes "001" and note "123" becomes "000000123". This comes after the checks,
    // since padding an empty field would give it a value.
    edtSerie->setText(TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtSerie->text()), 3));
    edtNota->setText(TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtNota->text()), 9));
    std::optional<QString> lido;
    if (!janelas::passoBanco(this, janelas::soRegistro(QStringLiteral("Acesso_Sql")),
                             [&]
                             {
                                 // Opened inside the step, so a failed connection is reported like
                                 // a failed read. A store without a row leaves lido empty and ends
                                 // in the same message.
                                 meios().banco.abre();
                                 lido = gestao::SeriesSql(meios().banco.conexao()).cnpjLoja(loja.toInt());
                             }) ||
        !lido)
    {
        Mensagem(QStringLiteral("Erro de Acesso a Dados da Loja"));
        lstLoja->setFocus();
        return;
    }
    const QString cnpj = *lido;
    QString posterior;
    if (!lePosterior(loja, edtSerie->text(), edtNota->text(), posterior))
    {
        Mensagem(SemAcesso, TituloTabela);
        return;
    }
    // The number typed counts as the last one used. With 120 typed and a note 125 already there,
    // numbering would restart at 121 and run into it, so the save is refused.
    if (!posterior.isEmpty())
    {
        Mensagem(QStringLiteral("Existe Nota Posterior a ") + edtNota->text() + QStringLiteral(". A Nota ") + posterior);
        return;
    }
    // Asked last, once the checks have passed; a refusal writes nothing, though the fields stay
    // padded.
    if (!Confirma(QStringLiteral("Deseja Atualizar o Emissor da Loja com Esses Dados ?")))
        return;
    if (grava(loja, edtSerie->text(), edtNota->text(), cnpj))
        Mensagem(QStringLiteral("Dados Atualizados"));
    else
        Mensagem(SemAcesso, TituloTabela);
}
