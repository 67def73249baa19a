using System;

using Foundation;
using WebKit;

namespace Kestavo {
	// Carries a decision of the local-only policy to the web view's listener and logs it. Any
	// failure on the way ends in "ignore": an unanswerable question never opens anything.
	public static class PolicyAnswer {
		public static void Navigation (LocalOnlyPolicy policy, NSUrlRequest request, IWebPolicyDecisionListener listener)
		{
			string url = null;
			PolicyDecision decision;
			try {
				url = request == null ? null : request.Url;
				decision = policy == null
					? PolicyDecision.Ignored ("no resources directory to allow")
					: policy.DecideNavigation (url);
			} catch (Exception e) {
				decision = PolicyDecision.Ignored ("the decision failed: " + e.Message);
			}
			AppLog.Line (string.Format ("policy: navigation {0} {1} ({2})", decision.Action, url ?? "(no address)", decision.Reason));
			Send (decision, listener);
		}

		public static void NewWindow (LocalOnlyPolicy policy, NSUrlRequest request, string frameName, IWebPolicyDecisionListener listener)
		{
			string url = null;
			PolicyDecision decision;
			try {
				url = request == null ? null : request.Url;
				decision = policy == null
					? PolicyDecision.Ignored ("new windows are refused")
					: policy.DecideNewWindow (url, frameName);
			} catch (Exception e) {
				decision = PolicyDecision.Ignored ("the decision failed: " + e.Message);
			}
			AppLog.Line (string.Format ("policy: new window {0} {1} frame '{2}' ({3})", decision.Action, url ?? "(no address)", frameName, decision.Reason));
			Send (decision, listener);
		}

		static void Send (PolicyDecision decision, IWebPolicyDecisionListener listener)
		{
			if (listener == null) {
				AppLog.Error ("a policy question came without a listener to answer");
				return;
			}
			if (decision.Use)
				listener.Use ();
			else
				listener.Ignore ();
		}
	}
}
