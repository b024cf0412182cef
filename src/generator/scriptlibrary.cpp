/*
 * Supplies the mascot's fixed run-time JavaScript and writes it into the page as one section. The
 * blocks are kept as raw UTF-8 literals in page order. scriptLibraryLines decodes them, splits
 * each at its line breaks and puts the project's farewell line, escaped as single-quoted script
 * text, in place of its one marker. writeLibrary then hands the resulting lines to the builder's
 * line buffer one by one. The library calls HenziHenkou and ChgNowUniform0 to 2 and reads tables
 * such as HenzinoNaiyou, which writeReplies and writeUniformFunctions generate; the generated
 * HenziHenkou in turn calls the library's ClearHenziData with each scenario's entry count.
 */
#include "sections.h"

#include "pagebuilder.h"
#include "pagetext.h"

#include "project/mascotproject.h"

#include <QStringList>

// The mascot's run-time program: the same in every page but for the closing
// line of voicePlaySayounara. Each block is its comment line, its code and
// its empty line(s), exactly as the page holds it, in page order.
//
// The page is still meant for the old browsers it names, but it must also run
// in today's ones without an uncaught error. Statements that only an old
// Internet Explorer understands stay as they are behind a test for the object
// they need (document.all is false in every current browser, and
// window.external no longer has the desktop and favourites calls), so a
// current browser skips them instead of throwing. Where a value from a
// menu entry or an image number can be missing (entry 29, which the clear
// loops never reach; a face without a picture; a project without pictures or
// greetings) the code checks for it instead of failing half-way.
namespace {

// Each element is a raw string, so quotes, backslashes and Japanese text go in exactly as the page
// shows them, and a block must never contain the closing sequence of its own delimiter. A "\n"
// inside a script string here is a backslash and an n, a script escape, not a break in the page.
// The C++ comments between the blocks stand outside the strings and never reach the page. Blocks
// ending with two line breaks give the page two empty lines after them. Adding, removing or
// reordering a block changes the page in exactly that place.
const char *const libraryBlocks[] = {
R"js(//作者ＨＰへジャンプする関数
function goHome(){
	window.location.href = SakusyaURL;
}
)js",

R"js(//フォーム内容を送信する関数
function SendMailPost(){
	document.mailform.submit();
}
)js",

R"js(//レスの内容を表示する関数
function DisplayRes(){
intLoopNo = 0;
strNaiyou = '';
	MascotHide();
	document.mailform.fromVisitor.value = strNaiyou;
	for (intLoopNo = 0; intLoopNo < AisatuMaxNo +1; intLoopNo++) {
		strNaiyou = strNaiyou + '>' + KyounoWadai[intLoopNo] + '\n';
		document.mailform.fromVisitor.value = strNaiyou;
	}
}
)js",

R"js(//会話の内容を表示する関数
function DisplayKaiwa(){
	intLoopNo = 0;
	intLoop = 0;
	intKaiwaMax = 0;
	strNaiyou = '';
	MascotHide();
	for (intLoopNo = 0; intLoopNo < 15; intLoopNo++) {
		strNaiyou = strNaiyou + '>' + document.f1.s1.options[intLoopNo].text + '\n';
		document.mailform.fromVisitor.value = strNaiyou;
	}
}
)js",

R"js(//オブジェクトの非表示関数
function MascotHide(){
	if (document.all) {
		document.all.Mascot.style.visibility = "hidden";
		document.all.MascotSerifu.style.visibility = "hidden";
		document.all.Menu.style.visibility = "hidden";
		document.all.ResButton.style.visibility = "hidden";
		document.all.Resu.style.visibility = "visible";
		document.all.SendButton.style.visibility = "visible";
	} else {
		document.getElementById("Mascot").style.visibility = "hidden";
		document.getElementById("MascotSerifu").style.visibility = "hidden";
		document.getElementById("Menu").style.visibility = "hidden";
		document.getElementById("ResButton").style.visibility = "hidden";
		document.getElementById("Resu").style.visibility = "visible";
		document.getElementById("SendButton").style.visibility = "visible";
	}
}
)js",

R"js(//オブジェクトの表示関数
function MascotShow(){
	if (document.all) {
		document.all.Mascot.style.visibility = "visible";
		document.all.MascotSerifu.style.visibility = "visible";
		document.all.Menu.style.visibility = "visible";
		document.all.Resu.style.visibility = "hidden";
		document.all.SendButton.style.visibility = "hidden";
	} else {
		document.getElementById("Mascot").style.visibility = "visible";
		document.getElementById("MascotSerifu").style.visibility = "visible";
		document.getElementById("Menu").style.visibility = "visible";
		document.getElementById("Resu").style.visibility = "hidden";
		document.getElementById("SendButton").style.visibility = "hidden";
	}
}
)js",

R"js(//マスコットのプロフィールを表示する関数
function DisplayProfile(){
strProfile = '名前：' + MascotName + '\n' + '分類：' + MascotBunrui + '\n' + 'URL：' + MascotUrl + '\n' + '性別：' + MascotSeibetu + '\n' + '年齢：' + MascotNenrei + '\n' + '趣味：' + MascotSyumi + '\n' + '特技：' + MascotTokugi + '\n' + MascotBirthDay;
	alert(strProfile);
}
)js",

R"js(//作者へタイトル付きのメールを送信する関数
function getMail(subject){
	window.location.href = 'mailto:' + SakusyaMail + '?Subject=' + subject;
}
)js",

R"js(//お友達へメールを送信する関数（リンク先を表示）
function SendMailBodyLink(){
	var subject = MascotName + LastUpDay;
	alert('マスコットのリンク先をお友達へ送信することが出来ます。\n一言メッセージをいれてね！');
	window.location.href = 'mailto:?Subject=' + subject + '&body=' + MascotUrl;
}
)js",

R"js(//マスコットを最新の情報に更新する関数
function upDateMascot(){
	window.open(MascotUrl);
}
)js",

R"js(//デスクトップに常駐させる関数（ＩＥ５以降）
function AddDesktopMascot(){
	alert('アクティブデスクトップの項目にマスコットを追加して下さい・・・\nその後デスクトップに常駐するようになります（ＩＥ５以降。）・・・');
	if (window.external && window.external.AddDesktopComponent) {//アクティブデスクトップのないブラウザーでは何もしません
		window.external.AddDesktopComponent(MascotUrl,'website',300,50,650,500);
	}
}
)js",

R"js(//配信方法について表示する関数
function DisplayHowToUse(){
	alert('---マスコットを配信---\n\nブラウザーの＜ファイル＞－＜送信＞－＜リンクを電子メール＞で\nマスコットのリンク先をお友達へ送信することが出来ます。');
}
)js",

R"js(//アニメーション関数
function changImg1(imgNoA,imgNoB){
	if (document.f1.S2.value == fudannoText || document.f1.S2.value == fudannoTextOff) {
		if (navigator.appVersion.charAt(0) >= 3) {
			serifuHenkou(imgNoB);
		}
	}
}
)js",

R"js(//お約束の機能搭載・・・（爆）
sawattakaisuu = 0;//マスコットにさわった回数
function changImg2(imgNoC,imgNoD){
	if (document.f1.S2.value == fudannoText || document.f1.S2.value == fudannoTextOff) {
		if (navigator.appVersion.charAt(0) >= 3) {
			if (AnimeImage[imgNoD] && AnimeImage[imgNoD].src) {
				document.images[imgNoC].src = AnimeImage[imgNoD].src;
			}
			serifuHenkou(30);
			sawattakaisuu = sawattakaisuu + 1;
			voicePlayTouch();
			if (sawattakaisuu > 2) {
				alert('あ、危ない！これ以上は危険です・・・\n彼女の必殺技がくるかもしれませんよ！・・・');
				sawattakaisuu = 0;
				goHome();
			}
		}
	}
}
)js",

R"js(//マスコットの台詞を１文字ずつ表示する関数
k=0;
function Talk(){
	if (k <= syaberunaiyou.length) {
		document.f1.S2.value = syaberunaiyou.substring(0,k);
		k=++k;
		setTimeout("Talk()",syaberuspeed);
	} else {
		k = 0;
		setTimeout("sibarakuTinmoku()",100);
	}
}
)js",

R"js(//台詞を表示した後にしばらく間をとる関数
i1=0;
function sibarakuTinmoku(){
	if (i1 <= 2) {
		i1 = i1 + 1;
		setTimeout("sibarakuTinmoku()",150);
	} else {
		i1 = 0;
		syaberunaiyou = fudannoText;
		setTimeout("Talk1()",200);
		if (NowStoryNo != SinarioNo) {
			MascotAction(strMode[NowSelectIndex],strAction[NowSelectIndex],strOption[NowSelectIndex]);
			WadaiHenkou(SinarioNo);//シナリオ変更の場合、お話メニューの内容を書き換えます。
			HenziHenkou(SinarioNo);
			NowStoryNo = SinarioNo;
		} else {
			MascotAction(strMode[NowSelectIndex],strAction[NowSelectIndex],strOption[NowSelectIndex]);
			HenziHenkou(SinarioNo);
		}
		if (TalkContinueFrag == 0) {
			Hyouzyou(MascotLastHyouzyouNo);//話しが終わったらマスコットの画像を設定した表情に切り替えます
			fudannoText = fudannoTextOld;
			syaberunaiyou = fudannoTextOld;
			fudannoTextOff = fudannoTextOffOld;
		} else if (TalkContinueFrag == 1) {
			Hyouzyou(MascotNowHyouzyouNo);//連続して会話させるときはこちらの表情に切り替えます
			TalkContinueFrag = 0;
		}
	}
}
)js",

R"js(//マスコットの台詞を初期状態に戻す関数
k1=0;
function Talk1(){
	if (k1 <= syaberunaiyou.length) {
		document.f1.S2.value = syaberunaiyou.substring(0,k1);
		k1=++k1;
		setTimeout("Talk1()",syaberuspeed);
	} else {
		k1 = 0;
		Tenmetu();
	}
}
)js",

R"js(//カーソルを点滅させて入力待ちであることを訪問者にお知らせする関数
TalkEndFrag = 0;
intSelfTalk = 0;
intKaiwaTime = 10;//5・・頻繁につぶやく10・・時々つぶやく20・・たまにつぶやく
function Tenmetu(){
	if (document.f1.S2.value == fudannoText) {
		document.f1.S2.value = fudannoTextOff;
		setTimeout("Tenmetu()",400);
	} else if (document.f1.S2.value == fudannoTextOff) {
		document.f1.S2.value = fudannoText;
		setTimeout("Tenmetu()",400);
		k11 = 1;
		intSelfTalk = intSelfTalk + 1;
		if (intSelfTalk > intKaiwaTime) {
			ClipMascotImage(3);
			syaberunaiyou = '来週も、ご訪問お待ちしてますね♪・・・';//つぶやかせる言葉
			Hyouzyou(1);
			intSelfTalk = 0;
			Talk();
			TalkContinueFrag = 0;
			ClearActionData();
		}
	}
	if (ScrollCount > 0) {
		document.f1.s1.selectedIndex = document.f1.s1.selectedIndex + 1;
		ScrollCount = ScrollCount - 1;
	} else if (ScrollCount < 0) {
		document.f1.s1.selectedIndex = document.f1.s1.selectedIndex - 1;
		ScrollCount = ScrollCount + 1;
	}
}
)js",

// A project without expression pictures has GazouFileNo -1: the count has
// nothing to add and goes straight on to the greetings.
R"js(//ダウンロード経過表示関数
intDownNo = 0;
function DisplayDownLoadFileSize(){
	if (GazouFileNo >= 0) {
		FileSize = FileSize + intFileSize[GazouFileNo];
	}
	document.f1.S2.value = "DownLoad..." + FileSize + "/" + FileSizeTotal + "KB";
	if (GazouFileNo <= 0) {
		ClipMascotImage(1);
		voicePlayAisatu();
	} else {
		tm = setTimeout("DisplayDownLoadFileSize()",200);
		GazouFileNo = GazouFileNo - 1;
	}
}

)js",

R"js(//起動時に挨拶する関数
k2=0;
n1=0;
n2=0;
n2Max=125;//一度にテキストエリア内に表示される文字数の最大値

getYoubi();//今日の曜日を取得します。KyounoWadai[n1]～にその曜日に応じた話題を設定します。

function KyounoAisatu(){
	if (n1 > AisatuMaxNo) {//挨拶がないときはそのまま待ち受けにします
		StopKaiwa(0);
		MascotShow();
		ClipMascotImage(2);
		return;
	}
	syaberunaiyou = KyounoWadai[n1];
	if (k2 == 0) {
		Hyouzyou(KyounoHyouzyou[n1]);
		MascotNowHyouzyouNo = KyounoHyouzyou[n1];
	}
	if (k2 <= syaberunaiyou.length) {
		document.f1.S2.value = syaberunaiyou.substring(n2,k2);
		k2 = k2 + 1;
		if (k2 > n2Max) {
			n2 = n2Max;
		}
		tm = setTimeout("KyounoAisatu()",syaberuspeed);
	} else {
		n2 = 0;
		k2 = 0;
		tm = setTimeout("KyounoAisatu()",syaberuspeed);
		n1 = n1 + 1;
		if (n1 > AisatuMaxNo) {
			StopKaiwa(0);
			MascotShow();
			ClipMascotImage(2);
		}
	}
}
)js",

R"js(//画像クリッピング関数
function SetClip(ImageTop,ImageWidth,ImageHight,ImageLeft){
	document.images[0].style.clip = "rect(" + ImageTop + " " + ImageWidth + " " + ImageHight + " " + ImageLeft + ")";
}

)js",

// Menu entry 29 is never cleared, so its reply can be missing: it then gets
// the answer for an index without a reply instead of failing in Talk.
R"js(//Lumipalの返事を表示する関数
function serifuHenkou(index){
	NowSelectIndex = index;
	if (index >= 0 && index <= 29 && HenzinoNaiyou[index] != null) {
		syaberunaiyou = HenzinoNaiyou[index];//セレクトメニューのインデックス値に対応した返事を設定します
		Hyouzyou(HyouzyouNo[index]);//セレクトメニューのインデックス値に対応した表情に変更します
		SinarioNo = NextSinarioNo[index];//セレクトメニューのインデックス値に対応したシナリオ番号を設定します
		MascotNowHyouzyouNo = HyouzyouNo[index];
	} else if (index == 30) {
		syaberunaiyou = 'あ、あの～・・・会話したいときは、右上のお話メニューから会話したい内容を選択して下さいね・・・';
		Hyouzyou(2);
	} else {
		syaberunaiyou = 'あれ？・・・ちょっとプログラムがおかしいかも～・・・';
		Hyouzyou(2);
	}
	Talk();//Lumipalの返事を１文字ずつ表示する関数を呼びます。
}

)js",

R"js(//Lumipalアクション関数
function MascotAction(ActionMode,Operation,Option){
	switch (ActionMode) {
	case '':
		break;
	case 'DisplayRes'://レスを書くテキストウインドウを開きます
		DisplayRes();
		break;
	case 'GetStatus'://マスコットのステータスを取得します
		var Status;
		Status = getMascotStatus();
		fudannoText = Operation + Status + BlinkMarker;
		syaberunaiyou = fudannoText;
		fudannoTextOff = Operation + Status;
		MascotNowHyouzyouNo = Option;
		TalkContinueFrag = 1;
		break;
	case 'chgBlinkMarker'://点滅マーカーを変更します
		fudannoTextOld = fudannoTextOff + Operation;
		fudannoText = fudannoTextOff + Operation;
		syaberunaiyou = fudannoText;
		break;
	case 'chgKimezerifu'://マスコットの決め台詞を変更します
		fudannoText = Operation + BlinkMarker;
		syaberunaiyou = fudannoText;
		fudannoTextOff = Operation;
		fudannoTextOld = Operation + BlinkMarker;
		fudannoTextOffOld = Operation;
		break;
	case 'TalkContinue'://最初の台詞を終えた後、続けて台詞を表示します
		fudannoText = Operation + BlinkMarker;
		syaberunaiyou = fudannoText;
		fudannoTextOff = Operation;
		MascotNowHyouzyouNo = Option;
		TalkContinueFrag = 1;
		break;
	case 'chgLastHyouzyou'://話しを終えた後のマスコットの表情を変更します
		MascotLastHyouzyouNo = Operation;
		break;
	case 'chgTalkSpeed'://しゃべるスピードを設定したスピードに変更します（単位はミリ秒）
		SyaberuSpeedHenkou(Operation);
		break;
	case 'mailTitle'://作者へタイトル付きのメールを送信します
		getMail(Operation);
		break;
	case 'MenuScroll'://選択されたメニューを指定数スクロールさせます
		ScrollCount = Operation;
		break;
	case 'SearchYAHOO'://指定した語句、もしくはキーワード入力形式でYAHOO!を検索します
		if (Operation == 0 || Operation == '') {
			var strYahooWord = prompt('Lumipal・インターネット検索  YAHOO!バージョン\n・・・お好きな言葉を入力した後、ＯＫボタンを押して下さい','ねこみみ　メイド');
			if (strYahooWord != null && strYahooWord != '') {
				window.location.href = 'http://search.yahoo.co.jp/bin/search?p=' + strYahooWord;
			}
		} else {
			window.location.href = 'http://search.yahoo.co.jp/bin/search?p=' + Operation;
		}
		break;
	case 'Searchinfoseek'://指定した語句、もしくはキーワード入力形式でinfoseekを検索します
		if (Operation == 0 || Operation == '') {
			var strInfoseekWord = prompt('Lumipal・インターネット検索  infoseekバージョン\n・・・お好きな言葉を入力した後、ＯＫボタンを押して下さい','アニメ　壁紙');
			if (strInfoseekWord != null && strInfoseekWord != '') {
				window.location.href = 'http://www.infoseek.co.jp/Titles?col=JW&qt=' + strInfoseekWord;
			}
		} else {
			window.location.href = 'http://www.infoseek.co.jp/Titles?col=JW&qt=' + Operation;
		}
		break;
	case 'SearchExcite'://指定した語句、もしくはキーワード入力形式でExciteを検索します
		if (Operation == 0 || Operation == '') {
			var strExciteWord = prompt('Lumipal・インターネット検索  Exciteバージョン\n・・・お好きな言葉を入力した後、ＯＫボタンを押して下さい','旅行　温泉');
			if (strExciteWord != null && strExciteWord != '') {
				window.location.href = 'http://www.excite.co.jp/search.gw?search=' + strExciteWord;
			}
		} else {
			window.location.href = 'http://www.excite.co.jp/search.gw?search=' + Operation;
		}
		break;
	case 'ChgUniform'://マスコットを着替えさせます
		if (typeof ChgNowUniform == 'function') {//オリジナル関数で用意したときだけ着替えます
			ChgNowUniform(Operation);
		}
		break;
	case 'ChgUniform0'://マスコットを着替えさせます
		ChgNowUniform0();
		break;
	case 'ChgUniform1'://マスコットを着替えさせます
		ChgNowUniform1();
		break;
	case 'ChgUniform2'://マスコットを着替えさせます
		ChgNowUniform2();
		break;
	case 'WindowOpen'://新しいウインドウを開きます
		newMascotWindow = window.open(Operation);
		break;
	case 'url'://指定したＵＲＬへリンクします
		window.location.href = Operation;
		break;
	case 'mail'://指定したアドレスへメール送信します
		window.location.href = 'mailto:' + Operation;
		break;
	case 'download'://指定したファイルをダウンロードします
		window.location.href = Operation;
		break;
	case 'DisplayAlert'://指定した文字をアラート表示します
		alert(Operation);
		break;
	case 'DisplayStatus'://指定した文字をブラウザーのステータスに表示します
		window.status = Operation;
		break;
	case 'ChgTxtColor'://テキストの色を指定色に変更します
		document.fgColor = Operation;
		break;
	case 'ChgBgColor'://背景の色を指定色に変更します
		document.bgColor = Operation;
		break;
	default:
		break;
	}
	ClearActionData();
}
)js",

R"js(//時刻をメッセージ表示する関数
var zikoku;
function Clock(){
	var Zikan = new Date();
	zikoku = getTimeMessage() + 'ええと時刻は・・・' + Zikan.getHours() + '時・・・・・' + Zikan.getMinutes() + '分・・・' + Zikan.getSeconds() + '秒です・・・・・';
	return zikoku;
}
)js",

R"js(//時刻に応じた返事を取得する関数
function getTimeMessage(){
	var Zikan = new Date();
	var h = Zikan.getHours();
	if (h > 5 && h <= 8) {
		return 'おはようございます・・・';
	} else if (h > 8 && h <= 11) {
		return 'もうすぐお昼ですね・・・';
	} else if (h > 11 && h <= 14) {
		return '午後になりました・・・';
	} else if (h > 14 && h <= 17) {
		return 'もうすぐ、夕方ですね・・・';
	} else if (h > 17 && h <= 20) {
		return 'こんばんは、今お帰りですか？・・・';
	} else if (h > 20 && h <= 23) {
		return '夜遅くまでお疲れさまです・・・';
	} else {
		return '深夜のご訪問ですね・・・';
	}
}
)js",

R"js(//マスコットのステータスを表示する関数
function getMascotStatus(){
	return "現在のステータス・・・体力：'+MascotHitPoint+'・・・防御力：'+MascotDefense+'・・・素早さ：'+MascotSpeed+'・・・スタミナ：'+MascotStamina+'・・・戦闘技：'+MascotTokugi+'です・・・";
}
)js",

R"js(//しゃべるスピードを調整する関数
function SyaberuSpeedHenkou(speed){
	syaberuspeed = speed;
}
)js",

R"js(//お話の内容を初期化する関数
function StopKaiwa(No){
	ScrollCount = 0;
	document.f1.s1.selectedIndex = 0;
	clearTimeout(tm);
	sibarakuTinmoku();
	WadaiHenkou(No);//お話メニューの内容を書き換えます。
	HenziHenkou(SinarioNo);
	ClearActionData();
}
)js",

R"js(//画像クリッピング関数（画像サイズをアニメーションで変更）
intLoopClipCount=0;
Xwidth=250;
Ywidth=300;
clipLength=150;
clipMode =1;
function ClipMascotImage(clipMode){
	if (clipMode != 1) {
		clearTimeout(tm);
	}
	intLoopClipCount = intLoopClipCount + 1;
	if (intLoopClipCount < 20) {
		if (clipMode == 3) {
			SetClip(clipLength,300,Ywidth - clipLength,0);
		} else {
			SetClip(clipLength,Xwidth - clipLength,Ywidth - clipLength,clipLength);
		}
		clipLength = clipLength - 10;
		tm = setTimeout("ClipMascotImage(" + clipMode + ")",10);
	} else {
		if (clipMode == 1) {
			KyounoAisatu();
		}
		intLoopClipCount =0;
		clipLength = 150;
	}
}
)js",

R"js(//Lumipalのアクション用データを初期化する関数
function ClearActionData(){
	for (var intLoop = 0; intLoop < 29; intLoop++) {
		strMode[intLoop] = '';
		strAction[intLoop] = '';
		strOption[intLoop] = '';
	}
}

function ClearWadaiHenkouData(intNo){
	for (var intLoop = intNo; intLoop < 29; intLoop++) {
		document.f1.s1.options[intLoop].text = '';
	}
}
function ClearHenziData(intNo){
	for (var intLoop = intNo; intLoop < 29; intLoop++) {
		HenzinoNaiyou[intLoop] = '';
		HyouzyouNo[intLoop] = 0;
		NextSinarioNo[intLoop] = 0;
		strMode[intLoop] = '';
		strAction[intLoop] = '';
		strOption[intLoop] = '';
	}
}
)js",

// A face number without a loaded picture (no expression pictures at all, or
// a number past the last one) keeps the picture that is shown.
R"js(//マスコットの表情を変更する関数
function Hyouzyou(FaceNo){
	if (AnimeImage[FaceNo] && AnimeImage[FaceNo].src) {
		document.images[0].src = AnimeImage[FaceNo].src;
	}
}
)js",

R"js(//乱数を取得する関数
function GetRansuu(MaxNo){
	var Ransuu = Math.round(Math.random() * MaxNo);
}
)js",

R"js(//レイヤーを移動する関数
function moveLAYER(idName,x,y){
	if (document.getElementById) {//Moz,NN6,IE5
		document.getElementById(idName).style.left = x;
		document.getElementById(idName).style.top = y;
	} else if (document.all) {
		document.all(idName).style.pixelLeft = x;//IE4
		document.all(idName).style.pixelTop = y;
	}
}
)js",

R"js(//ブラウザー判別関数
function chkBrowser(){
	with (navigator) {
		var DHTML = (document.getElementById || document.all || document.layers) ? 1 : 0;
		var E4 = (appName.indexOf("Microsoft") != -1 && parseInt(appVersion) >= 4) ? 1 : 0;
		var N4 = (appName.indexOf("Netscape") != -1 && parseInt(appVersion) == 4) ? 1 : 0;
		var E5 = (userAgent.indexOf("MSIE 5") != -1) ? 1 : 0;
		var Moz = (userAgent.indexOf("Gecko") != -1) ? 1 : 0;
		var N6 = (userAgent.indexOf("Netscape6") != -1) ? 1 : 0;
	}
	if (Moz || N6) {
		moveLAYER('Menu',260,50);//N6系でメニューの位置ずれする問題修正。
	}
	DisplayDownLoadFileSize();
}
)js",

// The sound element (bgsound) plays only in Internet Explorer; elsewhere
// the voice functions leave it alone.
R"js(//挨拶でwavファイルを再生する関数(IE)
function voicePlayAisatu(){
	if (document.all) {
		var Zikan = new Date();
		var h = Zikan.getHours();
		if (h > 5 && h <= 10) {
			document.all.mySound.src = "voicedemo01.wav";//朝の台詞
		} else if (h > 10 && h <= 16) {
			document.all.mySound.src = "voicedemo02.wav";//昼の台詞
		} else if (h > 16 && h <= 24) {
			document.all.mySound.src = "voicedemo03.wav";//午後の台詞
		} else if (h >= 0 && h <= 5) {
			document.all.mySound.src = "voicedemo04.wav";//深夜の台詞
		}
	}
}
)js",

R"js(//終了時の挨拶とwavファイルを再生する関数
function voicePlaySayounara(){
	if (document.all) {
		document.all.mySound.src = "voicedemo13.wav";
	}
	alert('@strTxtSyuuryouSerifu@');
}
)js",

R"js(//触ったときしゃべらせる関数・・・搭載推奨。（爆）
function voicePlayTouch(){
	if (document.all) {
		document.all.mySound.src = "xxx.wav";//きゃ～えっち！もう最低～・・とか。
	}
}
)js",
};

// The one project value in the library: the farewell line.
const QLatin1String farewellMark("@strTxtSyuuryouSerifu@");

// Turns the blocks into page lines in array order and fills in the farewell. For example, a block
// "//x\nfunction f(){\n}\n\n" splits into "//x", "function f(){", "}", "" and "", so it is
// followed by two empty lines. The split comes before the substitution, so the farewell can never
// add lines of its own; scriptText turns its real line breaks into "\n" in any case.
QStringList scriptLibraryLines(const QString &farewell)
{
    // One entry per page line, without line-break characters; the caller adds them one at a time.
    QStringList lines;
    // fromUtf8 decodes the Japanese comments and messages, so every block must hold UTF-8 bytes;
    // other bytes would reach the page garbled.
    for (const char *block : libraryBlocks) {
        // Every block ends with a line break, so its last piece is the empty
        // line that closes it.
        lines += QString::fromUtf8(block).split(u'\n');
    }
    // The marker stands inside a single-quoted literal, alert('...'), so the farewell is escaped
    // with scriptText's default apostrophe quote. "It's" becomes "It\'s". An author's own "It\'s"
    // stays as typed. A trailing lone backslash is doubled, so "see you\" becomes "see you\\" and
    // cannot swallow the closing quote. "</" becomes "<\/", so the farewell cannot end the script
    // element.
    for (QString &line : lines) {
        // Only the voicePlaySayounara block holds the marker, so the escape is computed once. With
        // an empty farewell scriptText returns it unchanged, and the page gets alert('').
        if (line.contains(farewellMark))
            line.replace(farewellMark, scriptText(farewell));
    }
    // The list holds every library line in page order, the empty ones included; the caller writes
    // each of them unchanged.
    return lines;
}

} // namespace

// Writes the library section in the same order as the other section writers: a status message, the
// section comment, then begin on the shared line buffer, the lines, and appendSection. A second
// status message closes the run. The strTxtSyuuryouSerifu project value is the only input;
// everything else comes from the fixed blocks.
void writeLibrary(PageBuilder &run)
{
    // The status message goes out before any text is written, so the window shows which section is
    // being built while the lines are produced.
    run.showStatus(QStringLiteral("プログラムを記述中・・・Lumipal標準ライブラリ・・・"));
    // The section comment is written through the builder before the buffer is begun, so it stands
    // apart from the library's own lines.
    run.writeSectionComment(QStringLiteral("Lumipal標準関数ライブラリ"));
    // The same buffer object serves every section, so it is begun again here before this section's
    // lines go in.
    LineBuffer &buffer = run.buffer();
    // begin comes before any add; lines added before it would belong to whatever the buffer held
    // from the previous section.
    buffer.begin();
    // Each line, empty ones included, is added as it stands. The farewell is read from the project
    // at this moment, so a change to it shows in the next generation run.
    for (const QString &line : scriptLibraryLines(run.project().strTxtSyuuryouSerifu))
        buffer.add(line);
    // appendSection receives the buffered lines only after every library line has been added, and
    // it takes its own progress message.
    run.appendSection(QStringLiteral("話題を変更するプログラムを記述中・・・"));
    // The closing status is shown only after the section has been appended, so it follows the
    // finished section.
    run.showStatus(QStringLiteral("Lumipal標準ライブラリを記述完了しました・・・"));
}
