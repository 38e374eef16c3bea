// The page's own notices, drawn over the game in its colours and in the player's language:
// another tab holds the game, this tab was taken over, the browser keeps no progress.
// Module.loomNotice(kind, onPlayHere) shows one (a panel with a button, or a strip for
// "unkept"); Module.loomNotice(null) hides it. Linked in with --pre-js.
(() => {
  // Keyed by the game's language tags (game/i18n/Languages.cpp).
  const words = {
    en: ["Loomlight is open in another tab.", "Loomlight is now open in another tab. Your progress was saved there.",
         "Play here", "This browser cannot keep your progress: it will be lost when the page closes."],
    ar: ["لعبة Loomlight مفتوحة في علامة تبويب أخرى.", "أصبحت Loomlight مفتوحة في علامة تبويب أخرى. تم حفظ تقدّمك هناك.",
         "العب هنا", "لا يستطيع هذا المتصفح حفظ تقدّمك: سيضيع عند إغلاق الصفحة."],
    "zh-Hant": ["Loomlight 已在另一個分頁中開啟。", "Loomlight 已改在另一個分頁中開啟。你的進度已在那裡儲存。",
                "在這裡玩", "這個瀏覽器無法保存你的進度：關閉頁面後進度將會遺失。"],
    cs: ["Loomlight je otevřený v jiné kartě.", "Loomlight je teď otevřený v jiné kartě. Tvůj postup se tam uložil.",
         "Hrát zde", "Tento prohlížeč neumí uložit tvůj postup: po zavření stránky se ztratí."],
    fr: ["Loomlight est ouvert dans un autre onglet.", "Loomlight est maintenant ouvert dans un autre onglet. Ta progression y a été enregistrée.",
         "Jouer ici", "Ce navigateur ne peut pas garder ta progression : elle sera perdue à la fermeture de la page."],
    de: ["Loomlight ist in einem anderen Tab geöffnet.", "Loomlight ist jetzt in einem anderen Tab geöffnet. Dein Fortschritt wurde dort gespeichert.",
         "Hier spielen", "Dieser Browser kann deinen Fortschritt nicht speichern: Er geht verloren, wenn die Seite geschlossen wird."],
    hu: ["A Loomlight egy másik lapon van megnyitva.", "A Loomlight most egy másik lapon van megnyitva. Az előrehaladásod ott mentve lett.",
         "Játék itt", "Ez a böngésző nem tudja megőrizni az előrehaladásodat: az oldal bezárásakor elvész."],
    id: ["Loomlight terbuka di tab lain.", "Loomlight sekarang terbuka di tab lain. Progresmu sudah disimpan di sana.",
         "Main di sini", "Browser ini tidak dapat menyimpan progresmu: progres akan hilang saat halaman ditutup."],
    it: ["Loomlight è aperto in un'altra scheda.", "Loomlight ora è aperto in un'altra scheda. I tuoi progressi sono stati salvati lì.",
         "Gioca qui", "Questo browser non può conservare i tuoi progressi: andranno persi alla chiusura della pagina."],
    ja: ["Loomlight は別のタブで開いています。", "Loomlight は別のタブで開かれました。進行状況はそちらに保存されました。",
         "ここで遊ぶ", "このブラウザでは進行状況を保存できません。ページを閉じると失われます。"],
    ko: ["Loomlight가 다른 탭에서 열려 있습니다.", "Loomlight가 이제 다른 탭에서 열려 있습니다. 진행 상황은 그곳에 저장되었습니다.",
         "여기서 플레이", "이 브라우저는 진행 상황을 저장할 수 없습니다. 페이지를 닫으면 사라집니다."],
    ms: ["Loomlight dibuka dalam tab lain.", "Loomlight kini dibuka dalam tab lain. Kemajuan anda telah disimpan di sana.",
         "Main di sini", "Pelayar ini tidak dapat menyimpan kemajuan anda: ia akan hilang apabila halaman ditutup."],
    pl: ["Loomlight jest otwarty w innej karcie.", "Loomlight jest teraz otwarty w innej karcie. Twoje postępy zostały tam zapisane.",
         "Graj tutaj", "Ta przeglądarka nie może zachować twoich postępów: znikną po zamknięciu strony."],
    pt: ["O Loomlight está aberto em outra aba.", "O Loomlight agora está aberto em outra aba. Seu progresso foi salvo lá.",
         "Jogar aqui", "Este navegador não consegue guardar seu progresso: ele será perdido ao fechar a página."],
    ro: ["Loomlight este deschis în altă filă.", "Loomlight este acum deschis în altă filă. Progresul tău a fost salvat acolo.",
         "Joacă aici", "Acest browser nu îți poate păstra progresul: se va pierde când închizi pagina."],
    ru: ["Loomlight открыт в другой вкладке.", "Loomlight теперь открыт в другой вкладке. Ваш прогресс сохранён там.",
         "Играть здесь", "Этот браузер не может сохранить ваш прогресс: он пропадёт при закрытии страницы."],
    es: ["Loomlight está abierto en otra pestaña.", "Loomlight ahora está abierto en otra pestaña. Tu progreso se guardó allí.",
         "Jugar aquí", "Este navegador no puede guardar tu progreso: se perderá al cerrar la página."],
    th: ["Loomlight เปิดอยู่ในอีกแท็บหนึ่ง", "ตอนนี้ Loomlight เปิดอยู่ในอีกแท็บหนึ่ง ความคืบหน้าของคุณถูกบันทึกไว้ที่นั่นแล้ว",
         "เล่นที่นี่", "เบราว์เซอร์นี้เก็บความคืบหน้าของคุณไม่ได้ ความคืบหน้าจะหายไปเมื่อปิดหน้านี้"],
    tr: ["Loomlight başka bir sekmede açık.", "Loomlight artık başka bir sekmede açık. İlerlemen orada kaydedildi.",
         "Burada oyna", "Bu tarayıcı ilerlemeni saklayamıyor: sayfa kapanınca kaybolacak."],
    vi: ["Loomlight đang mở ở một thẻ khác.", "Loomlight giờ đang mở ở một thẻ khác. Tiến trình của bạn đã được lưu ở đó.",
         "Chơi ở đây", "Trình duyệt này không thể lưu tiến trình của bạn: tiến trình sẽ mất khi đóng trang."],
    "zh-Hans": ["Loomlight 已在另一个标签页中打开。", "Loomlight 已改在另一个标签页中打开。你的进度已在那里保存。",
                "在这里玩", "此浏览器无法保存你的进度：关闭页面后进度将会丢失。"],
    hi: ["Loomlight किसी दूसरे टैब में खुला है।", "Loomlight अब किसी दूसरे टैब में खुला है। आपकी प्रगति वहाँ सहेज ली गई है।",
         "यहाँ खेलें", "यह ब्राउज़र आपकी प्रगति नहीं रख सकता: पेज बंद होने पर यह खो जाएगी।"],
  };
  const byName = {English: "en", Arabic: "ar", Chinese_Traditional: "zh-Hant", Czech: "cs", French: "fr",
                  German: "de", Hungarian: "hu", Indonesian: "id", Italian: "it", Japanese: "ja", Korean: "ko",
                  Malay: "ms", Polish: "pl", Portuguese: "pt", Romanian: "ro", Russian: "ru", Spanish: "es",
                  Thai: "th", Turkish: "tr", Vietnamese: "vi", Chinese_Simplified: "zh-Hans", Hindi: "hi"};

  // The game's chosen language once it runs; before that (a second tab) the browser's.
  function tag() {
    try {
      if (Module.calledRun) {
        const name = JSON.parse(Module.ccall("loom_field", "string", ["string"], ["language"]));
        if (byName[name]) return byName[name];
      }
    } catch (e) { /* the game's field is not there yet */ }
    for (const l of navigator.languages || [navigator.language || "en"]) {
      const low = l.toLowerCase();
      if (low.startsWith("zh")) return /tw|hk|mo|hant/.test(low) ? "zh-Hant" : "zh-Hans";
      if (words[low.slice(0, 2)]) return low.slice(0, 2);
    }
    return "en";
  }

  const kinds = {elsewhere: 0, taken: 1, unkept: 3};
  Module.loomNotice = (kind, onPlayHere) => {
    let box = document.getElementById("notice");
    if (box) box.remove();
    if (!kind) return;
    const t = tag(), w = words[t];
    box = document.createElement("div");
    box.id = "notice";
    box.dataset.kind = kind;
    box.lang = t;
    box.dir = t === "ar" ? "rtl" : "ltr";
    const card = document.createElement("div");
    card.className = "card";
    const text = document.createElement("p");
    text.textContent = w[kinds[kind]];
    card.append(text);
    box.append(card);
    if (kind === "unkept") {
      box.className = "strip";
      box.addEventListener("click", () => box.remove());  // read, then out of the way
    } else {
      box.className = "panel";
      const button = document.createElement("button");
      button.textContent = w[2];
      button.addEventListener("click", () => { button.disabled = true; onPlayHere(); });
      card.append(button);
    }
    document.body.append(box);
  };
})();
