#include "invoicing/gestao/eventos/frm_NFeCarta.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/EventosSql.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
const QString TituloNFeCarta = QStringLiteral("Carta de Correção");
const QString TituloInsert = QStringLiteral("Erro de INSERT no Banco de Dados");
const QString MinimoCarta = QStringLiteral("Mínimo de 15 Caracteres p/ Carta de Correção");
const QString CampoCarta = QStringLiteral("A Carta de Correção");

} // namespace

TfrmNFeCarta::TfrmNFeCarta(QWidget *parent, const janelas::Meios &m) : TEventoNFeBase(parent, m)
{
    setObjectName(QStringLiteral("frmNFeCarta"));
    setWindowTitle(QStringLiteral(" Carta de Correção NFe"));
    montaCampos(true, QStringLiteral("Assina e Envia"));
    TFormBase::setSavedColumn(mm_Texto, "carta_correcao.carta", MaximoCarta);
    lbl_MensagemNFe->setText(QStringLiteral("Carta de Correção de NFe"));
    connect(Btc1, &QPushButton::clicked, this, &TfrmNFeCarta::Btc1Click);
    resize(720, 520);
}

TfrmNFeCarta::~TfrmNFeCarta() = default;

QString TfrmNFeCarta::ProximaSequencia()
{
    int anterior = 0;
    // Without the last sequence a letter could go out again under a number already used.
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro de Leitura 2 Carta"),
                              .texto = QStringLiteral("Erro de Leitura 2 Carta Cheque a Internet/Firewall, por Favor"),
                              .titulo = QStringLiteral("Erro Lendo Tabela"),
                              .desconecta = false},
                             [&]
                             {
                                 janelas::conecta(this);
                                 anterior = gestao::EventosSql(meios().banco.conexao())
                                                .ultimaSequenciaCarta(pLoja + edt_Serie->text() + edt_Nota->text());
                             }))
        return {};
    return TFuncGerais::completaZerosEsquerda(QString::number(anterior + 1), 2);
}

void TfrmNFeCarta::Btc1Click()
{
    Limpa();
    aguarde(true);
    if (!Prepara(true, false,
                 [this]
                 {
                     if (mm_Texto->toPlainText().size() > MaximoCarta)
                     {
                         Mensagem(QStringLiteral("Máximo de 300 Caracteres p/ Carta de Correção"), TituloNFeCarta);
                         return false;
                     }
                     return TextoMinimo(MinimoCarta, TituloNFeCarta);
                 }))
        return;
    // what the authority receives is shown before it goes
    const auto texto = TextoDoEvento(teCCe, CampoCarta, TituloNFeCarta, MinimoCarta);
    if (!texto ||
        (texto->mudou && !Confirma(TextoMudado(CampoCarta, texto->enviado, QStringLiteral("Confirma o Envio ?")))))
    {
        aguarde(false);
        return;
    }
    if (!AchaNota())
    {
        aguarde(false);
        return;
    }
    const QString sequencia = ProximaSequencia();
    if (sequencia.isEmpty())
    {
        aguarde(false);
        return;
    }
    CartaCorrecao(edt_Chave->text(), sequencia, mm_Texto->toPlainText());
    if (Public_RetornoCarta == 1)
    {
        const QString chaveNota = pLoja + edt_Serie->text() + edt_Nota->text();
        const gestao::CartaGravada carta{chaveNota + sequencia,
                                         pLoja,
                                         edt_Serie->text(),
                                         edt_Nota->text(),
                                         sequencia,
                                         edt_Chave->text(),
                                         edt_Status->text(),
                                         edt_Protocolo->text(),
                                         edt_Motivo->text().left(80),
                                         mm_Texto->toPlainText(),
                                         relogio::hoje()};
        if (!janelas::passoBanco(this,
                                 {.local = QStringLiteral("Erro Insert NFe_Carta Correção, INSERT"),
                                  .texto = QStringLiteral("Erro de Gravação %1"),
                                  .titulo = TituloInsert,
                                  .depois = [this] { aguarde(false); }},
                                 [&] { gestao::EventosSql(meios().banco.conexao()).gravaCarta(carta); }))
            return;
    }
    Mensagem(QStringLiteral("Pressione ENTER p/Encerrar"), TituloNFeCarta);
    aguarde(false);
}

void TfrmNFeCarta::CartaCorrecao(const QString &chaveCampo, const QString &sequencia, const QString &texto)
{
    const QString chave = TFuncGerais::So_NumerosT(chaveCampo).trimmed();
    Public_RetornoCarta = 0;
    TFuncGerais::ChecaCriaSub(PastaNFe());
    if (!DanfeDoEvento(false))
        return;
    TEventoNFe &lote = DOVaNFe1.EventoNFe();
    lote.Evento.Clear();
    TInfEvento &e = lote.Evento.New().InfEvento;
    e.chNFe = chave;
    e.CNPJ = chave.mid(6, 14);
    e.dhEvento = relogio::agora();
    e.tpEvento = teCCe;
    e.nSeqEvento = sequencia.toInt();
    e.detEvento.xCorrecao = texto;
    // the authority's reason said; what it answered is read below all the same
    janelas::passoFalivel(
        this, [](const QString &erro) { return janelas::soAviso(Digesto(erro)); }, [&] { DOVaNFe1.EnviarEvento(1); });
    const QString resposta = DOVaNFe1.WebServices().EnvEvento().RetWS();
    QString xMotivo;
    const QString status = StatusEvento(chave, teCCe, sequencia.toInt(), &xMotivo);
    QString motivo;
    if (status == u"135")
    {
        Public_RetornoCarta = 1;
        GravaCopia(chave + u'-' + sequencia + QStringLiteral("-Carta.Xml"), resposta);
        Mensagem(QStringLiteral("Pressione ENTER p/ Visualizar Impressão"), QString());
        janelas::passoFalivel(this, janelas::soAviso(QStringLiteral("%1"), TituloNFeCarta),
                              [this] { DOVaNFe1.ImprimirEvento(); });
        // The accepted letter's reason is the authority's own.
        motivo = xMotivo.left(80);
    }
    else
    {
        const qsizetype rej = resposta.indexOf(QStringLiteral("Rejeicao:"));
        const qsizetype fim = resposta.indexOf(QStringLiteral("</xMotivo>"), rej);
        motivo = (rej >= 0 && fim > rej ? resposta.mid(rej + 10, fim - rej - 10) : xMotivo).left(80);
    }
    edt_Status->setText(status);
    edt_Motivo->setText(motivo);
    Mensagem(status == u"135" ? QStringLiteral("OK Carta de Correção Aprovada") : motivo, QString());
    ApagarSoap();
}
