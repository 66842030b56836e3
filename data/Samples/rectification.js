// The rectification table page: a click on a direction hit, or a rated
// candidate time chosen in the list, marks the hits whose birth-time
// correction agrees with that time and dims the rest; the events without
// such a hit are greyed. "near" narrows the agreement from 4 to 2 minutes.

// Seconds of a "+M:SS", "-M:SS" or "–M:SS" text; null when it is none.
function offsetSeconds(text) {
  var m = /([+\-\u2013])\s*(\d+):(\d\d)/.exec(text || "");
  if (!m) return null;
  var seconds = parseInt(m[2], 10) * 60 + parseInt(m[3], 10);
  return m[1] === "+" ? seconds : -seconds;
}

function directionHits() {
  var all = document.getElementsByTagName("div");
  var hits = [];
  for (var i = 0; i < all.length; i++)
    if (/^d\d+$/.test(all[i].id)) hits.push(all[i]);
  return hits;
}

function clearMarks() {
  var hits = directionHits();
  for (var i = 0; i < hits.length; i++) hits[i].classList.remove("agrees", "chosen", "other");
  var rows = document.querySelectorAll("tr.event");
  for (var j = 0; j < rows.length; j++) rows[j].classList.remove("quiet");
}

// Marks the hits within the window around Seconds; Chosen is the clicked hit.
function markAround(seconds, chosen) {
  clearMarks();
  var near = document.getElementById("near");
  var window = near && near.checked ? 120 : 240;
  var hits = directionHits();
  for (var i = 0; i < hits.length; i++) {
    var offset = offsetSeconds(hits[i].textContent);
    var agrees = offset !== null && Math.abs(offset - seconds) <= window;
    hits[i].classList.add(hits[i] === chosen ? "chosen" : agrees ? "agrees" : "other");
  }
  var rows = document.querySelectorAll("tr.event");
  for (var j = 0; j < rows.length; j++)
    if (!rows[j].querySelector("div.agrees, div.chosen")) rows[j].classList.add("quiet");
}

var lastMark = null;
var markedNow = false;

function highlight(id) {
  var hit = document.getElementById(id);
  if (!hit) return;
  var seconds = offsetSeconds(hit.textContent);
  if (seconds === null) return;
  lastMark = {seconds: seconds, chosen: hit};
  markAround(seconds, hit);
  markedNow = true;
}

function highlightRating(value) {
  var seconds = offsetSeconds(value);
  if (seconds === null) {
    lastMark = null;
    clearMarks();
    return;
  }
  lastMark = {seconds: seconds, chosen: null};
  markAround(seconds, null);
}

// A click anywhere else clears a mark made by a click on a hit.
function handlerClick() {
  if (markedNow) {
    markedNow = false;
    return;
  }
  var select = document.getElementById("rating");
  if (lastMark && lastMark.chosen && select) highlightRating(select.value);
}

document.addEventListener("DOMContentLoaded", function () {
  var near = document.getElementById("near");
  if (near)
    near.addEventListener("change", function () {
      if (lastMark) markAround(lastMark.seconds, lastMark.chosen);
    });
  var select = document.getElementById("rating");
  if (select) select.addEventListener("click", function (e) { e.stopPropagation(); });
  if (near) near.addEventListener("click", function (e) { e.stopPropagation(); });
});
