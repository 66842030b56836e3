// The interpretation report's help links. The page tells its language, scale,
// background colour and help width on its body; a help topic opens in a
// browser window of its own along the right edge of the screen.
function openHelp(file) {
  var page = document.body.dataset;
  var width = parseInt(page.helpWidth, 10) || 675;
  var height = screen.availHeight - 20;
  var helpWindow = window.open("../Languages/" + page.language + "/Help/" + file + ".htm?1." + page.scale + page.colour,
    file, "toolbar=no,scrollbars=1,location=no,status=no,menubar=no,resizable=yes,width=" + width +
    ",height=" + height + ",left=" + (screen.availWidth - width - 30) + ",top=10");
  if (helpWindow) {
    helpWindow.resizeTo(width, height);
  }
}
