// The URL-loading classes, and the session delegates named after their protocols.
using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSCachedURLResponse")]
	public class NSCachedUrlResponse : NSObject {
		protected internal NSCachedUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLResponse")]
	public class NSUrlResponse : NSObject {
		protected internal NSUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSHTTPURLResponse")]
	public class NSHttpUrlResponse : NSUrlResponse {
		protected internal NSHttpUrlResponse (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLAuthenticationChallenge")]
	public class NSUrlAuthenticationChallenge : NSObject {
		protected internal NSUrlAuthenticationChallenge (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSession")]
	public class NSUrlSession : NSObject {
		protected internal NSUrlSession (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionConfiguration")]
	public class NSUrlSessionConfiguration : NSObject {
		protected internal NSUrlSessionConfiguration (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionDelegate")]
	public class NSUrlSessionDelegate : NSObject {
		protected internal NSUrlSessionDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionTaskDelegate")]
	public class NSUrlSessionTaskDelegate : NSObject {
		protected internal NSUrlSessionTaskDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionDataDelegate")]
	public class NSUrlSessionDataDelegate : NSObject {
		protected internal NSUrlSessionDataDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionTask")]
	public class NSUrlSessionTask : NSObject {
		protected internal NSUrlSessionTask (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionDataTask")]
	public class NSUrlSessionDataTask : NSUrlSessionTask {
		protected internal NSUrlSessionDataTask (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionDownloadTask")]
	public class NSUrlSessionDownloadTask : NSUrlSessionTask {
		protected internal NSUrlSessionDownloadTask (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionStreamTask")]
	public class NSUrlSessionStreamTask : NSUrlSessionTask {
		protected internal NSUrlSessionStreamTask (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSURLSessionTaskMetrics")]
	public class NSUrlSessionTaskMetrics : NSObject {
		protected internal NSUrlSessionTaskMetrics (IntPtr handle) : base (handle)
		{
		}
	}
}
